/*
 * Checks how a label measures, wraps, shrinks and reads its markup, mostly without drawing. Make()
 * opens a label with the given JSON fields and then sets its text, and the cases read the result
 * straight away, with no frame stepped in between. The expected numbers rest on the fonts: a
 * Chinese character is as wide as the font size.
 */
#include "engine/ui/label.h"

#include "engine/ui/font.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class LabelTest : public UiFixture {
protected:
    // The text goes in through SetText and not through the JSON, so line breaks, quotes and
    // brackets need no escaping. The fields may be empty, which leaves a label with its defaults.
    Ref<Label> Make(std::string_view fields, std::string text) {
        const Ref<Label> label = Open(fmt::format(R"({{"Label": {{{}}}}})", fields))->Get<Label>();
        label->SetText(std::move(text));
        return label;
    }
};

TEST_F(LabelTest, MeasuresAsSoonAsItsTextIsSet) {
    const Ref<Label> label = Make(R"("fontSize": 40)", "灯火之城");
    // Four characters of 40 make 160, and a line is 1.3 times the font size high. With a line
    // width of 100 only two characters fit, so Size() reports the full 100 by two lines of 52,
    // while TextSize() reports the 80 really used.
    EXPECT_EQ(label->Size(), Vec2(160, 52));
    label->SetLineWidth(100);
    EXPECT_EQ(label->Size(), Vec2(100, 104));
    EXPECT_EQ(label->TextSize().x, 80);
    label->SetText("");
    EXPECT_EQ(label->TextSize().x, 0);
}

TEST_F(LabelTest, BreaksLinesByTheRulesOfEachScript) {
    // A line of 80 holds four full-width characters of 20. A full stop or a small kana may not
    // begin a line and an opening bracket may not end one, so a neighbour moves down with them: 四
    // goes along with its 。 though it would have fitted above. Spaces at a break vanish, and a
    // word is cut only when it is wider than a whole line.
    const std::pair<const char*, const char*> cases[] = {
        {"one two   three", "one two\nthree"},
        {"一二三四五六", "一二三四\n五六"},
        {"一二三四。五", "一二三\n四。五"},
        {"一二三「四」", "一二三\n「四」"},
        {"あいうちょっと", "あいう\nちょっと"},
        {"一二三Lamp", "一二三\nLamp"},
        {"half-lighted", "half-\nlighted"},
        {"0000000000", "0000000\n000"},
        {"a\r\n\nb", "a\n\nb"},
    };
    for (const auto& [text, wrapped] : cases) {
        EXPECT_EQ(Make(R"("fontSize": 20, "size": [80, 0])", text)->WrappedText(), wrapped);
    }
}

TEST_F(LabelTest, ALastLineTakesAWordFromTheLineAboveRatherThanStandAlone) {
    // At 140 wide "one two three" fits and "four" would stand alone, so "three" joins it. The
    // second case shows that this works within a paragraph and leaves the line before the forced
    // break as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"one two three four", "one two\nthree four"},
        {"in\none two three four", "in\none two\nthree four"},
        // The line above would be left alone instead, or the two would not fit.
        {"lanterns lanterns", "lanterns\nlanterns"},
        {"one two three fourfivesix", "one two three\nfourfivesix"},
        // Scripts without spaces break anywhere, so a last line may hold a single character.
        {"一二三四五六七八", "一二三四五六七\n八"},
    };
    for (const auto& [text, wrapped] : cases) {
        EXPECT_EQ(Make(R"("fontSize": 20, "size": [140, 0])", text)->WrappedText(), wrapped) << text;
    }
}

TEST_F(LabelTest, ColourCodesTakeNoRoomAndNeedNotBalance) {
    // A [-] with nothing to close is dropped, and a code still open at the end does no harm.
    // Brackets that hold no six hex digits stay as text, even the six letters of [lights].
    EXPECT_EQ(Make("", "[-][ff0000]a[00ff00]b[-][-][-]c[fed139]")->PlainText(), "abc");
    EXPECT_EQ(Make("", "[1] [lights] [ff00")->PlainText(), "[1] [lights] [ff00");
    EXPECT_EQ(Make(R"("markup": false)", "[ff0000]a")->PlainText(), "[ff0000]a");
}

TEST_F(LabelTest, ShrinksToFitAndReportsWhatItCannotShow) {
    const Ref<Label> label = Make(R"("fontSize": 40, "size": [120, 40])", "一二三");
    EXPECT_EQ(label->ShownFontSize(), 40);
    label->SetText("一二三四");
    // Four characters share the 120 units, which gives 120 / 4 = 30.
    EXPECT_EQ(label->ShownFontSize(), 30);
    EXPECT_THAT(TextFaults(), testing::IsEmpty());

    label->SetText("一二三四五六七八九十一二\U0010FFFD");
    // Thirteen characters are too many even after shrinking, and the last is a private-use code
    // point that the fonts do not cover, so two faults are expected, in this order.
    EXPECT_THAT(TextFaults(), testing::ElementsAre(testing::HasSubstr("overflows"), testing::HasSubstr("no glyph")));

    // It would fit at full size, but only with the word cut in two.
    EXPECT_EQ(Make(R"("fontSize": 40, "size": [180, 200])", "Lamplighter")->LineCount(), 1);
}

TEST_F(LabelTest, FollowsAChainOfFontReplacements) {
    WriteContent("Mono.font.json", R"({"family": "Noto Sans Mono CJK SC"})");
    const Ref<Label> label = Make(R"("fontSize": 40)", "iiii");
    EXPECT_LT(label->Width(), 60);

    const auto japanese = Load<Font>("Fonts/japanese");
    label->GetFont()->SetReplacement(japanese);
    japanese->SetReplacement(Load<Font>("Mono"));
    // The chain now ends at the monospaced font, where each of the four letters takes half of 40.
    // The label measures anew although its text was not set again.
    EXPECT_EQ(label->Width(), 80);
    // Mono is the end of a chain that starts at the label's font, so this link would close a loop
    // and the search for a glyph would never end.
    EXPECT_THROW(Load<Font>("Mono")->SetReplacement(label->GetFont()), Error);
}

TEST_F(LabelTest, AMissingFontEndsStartUp) {
    WriteContent("Fonts/common.font.json", R"({"family": "No Such Family"})");
    EXPECT_THAT([this] { Restart(); }, testing::ThrowsMessage<FatalError>(testing::HasSubstr("No Such Family")));
}

}  // namespace
}  // namespace engine
