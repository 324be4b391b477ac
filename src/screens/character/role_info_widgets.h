#pragma once

#include "engine/scene/object.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

// The parts of the character window's template. A list is an object with a grid, whose children are its rows.
namespace torvi {

/// The main panel: the header and the tab pages.
struct CharacterWidgets {
    static void Describe(engine::Schema<CharacterWidgets>& schema);

    // Not used.
    engine::Ref<engine::Label> coin, diamond;
    engine::Ref<engine::Object> propertiesPanel, equipmentPanel;

    // The header.
    engine::Ref<engine::Object> basePanel, breakStar;
    engine::Ref<engine::Label> chaName, chaTitle, chalevel, chalevelMost, expNum, expSize;
    engine::Ref<engine::Picture> expBar;

    // The tab pages.
    engine::Ref<engine::Object> basicPanel, strengthPanel, breakPanel, equipPanel, cardPanel, infoUpPanel;
    engine::Ref<engine::Label> attackNum, defenseNum, hpNum, strikeNum, attackCount;
    engine::Ref<engine::Object> strengthMatrialList, ChaBreakMatrialList;
    engine::Ref<engine::Label> SelectedMatrialCount, currentLevelMax, breakLevelMax;

    // The pop-up of uncap pieces.
    engine::Ref<engine::Object> debrisPop, piece_MatrialList;

    // The model's anchor, and the picture behind it.
    engine::Ref<engine::Object> characterPos, quadBg;
};

/// The worn orders, their bag and an order's detail.
struct OrderWidgets {
    static void Describe(engine::Schema<OrderWidgets>& schema);

    // Not used.
    engine::Ref<engine::Object> downGrid;
    engine::Ref<engine::Label> eqCount;

    // The worn list and the pop-up. The old column is the worn order, the new one that picked in the bag.
    engine::Ref<engine::Object> onEqList, equipPop, OnEqGrid, eq_BagPanel;
    engine::Ref<engine::Label> eqAttackNumOld, eqDefNumOld, eqHpNumOld, eqCritNumOld;
    engine::Ref<engine::Label> eqAttackNumNew, eqDefNumNew, eqHpNumNew, eqCritNumNew;

    // The detail.
    engine::Ref<engine::Object> equipCountentPanel, eqFirstPageBtn;
    engine::Ref<engine::Picture> eqTex, eqExpBar;
    engine::Ref<engine::Label> eqName, eqLevel, eqExp, eqExpSize;
    engine::Ref<engine::Label> eq_AttackNum, eq_DefNum, eq_HpNum, eq_Crit;

    // Strengthening. Both lists are the same object.
    engine::Ref<engine::Object> eq_StrengMatrilList, eqstrengthMatrialList;
    engine::Ref<engine::Label> eqStrSeleMatriCount;

    // Uncap and dismantling.
    engine::Ref<engine::Object> eq_BreakMatriLiist, eqBreakStarOld, eqBreakStarNew, eqBreakNorPanel, eqBreakMaxPanel;
    engine::Ref<engine::Label> eqBreakLevelOld, eqBreakLevelNew;
    engine::Ref<engine::Object> eq_pieceMatrilList;
};

/// The same for command cards.
struct CardWidgets {
    static void Describe(engine::Schema<CardWidgets>& schema);

    // Not used.
    engine::Ref<engine::Object> skillCard, p_skillCard;

    // The worn list and the pop-up. The two lines set the skill slot apart.
    engine::Ref<engine::Object> onCardList, skillCardLine, cardPop, cardpopUpGrid, p_skillLine, ca_BagPanel;
    engine::Ref<engine::Label> cardAttackNumOld, cardDefNumOld, cardHpNumOld, cardCritNumOld;
    engine::Ref<engine::Label> cardAttackNumNew, cardDefNumNew, cardHpNumNew, cardCritNumNew;

    // The detail.
    engine::Ref<engine::Object> cardContentPanel, cardFirstPageBtn;
    engine::Ref<engine::Picture> cardTex, cardExpBar;
    engine::Ref<engine::Label> cardName, cardLevel, cardExpNum, cardExpSize;
    engine::Ref<engine::Label> card_AttackNum, card_DefNum, card_HpNum, card_Crit;

    // Strengthening. Both lists are the same object.
    engine::Ref<engine::Object> card_StrengMatrilList, cardStrengthMatrialList;
    engine::Ref<engine::Label> cardStrSeleMatriCount;

    // Uncap and dismantling.
    engine::Ref<engine::Object> card_BreakMatriLiist, cardBreakStarOld, cardBreakStarNew, cardBreakNorPanel,
        cardBreakMaxPanel;
    engine::Ref<engine::Label> cardBreakLevelOld, cardBreakLevelNew;
    engine::Ref<engine::Object> card_pieceMatrilList;
};

}  // namespace torvi
