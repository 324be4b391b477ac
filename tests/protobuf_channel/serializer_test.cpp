/*
 * Checks the wire format of the messages without a connection: type keys and message ids, writing,
 * reading, access by key, and packet heads. Most cases are tables in which a type name leads to a
 * prototype, and the mapper's output is compared with bytes in hex. Reading is checked by writing
 * the result back. The expected bytes pin down this serializer's own choices, such as which
 * default values are left out.
 */
#include <google/protobuf/text_format.h>

#include "protobuf_channel/client_protocol_mapper.h"
#include "protobuf_channel/id_mapper.h"
#include "protobuf_channel/proto_message.h"
#include "protobuf_channel/schema/framework.pb.h"
#include "protobuf_channel/schema/play.pb.h"
#include "support/loopback.h"

namespace torvi::Framework {
namespace {

using support::Hex;

class SerializerTest : public support::Driver {
protected:
    const Message& Prototype(const std::string& name) const {
        // A name that is not found gives -1, so the larger key is the one from the package that
        // has the type.
        const int key = std::max(mapper.GetKeyImpl("Protocol." + name), mapper.GetKeyImpl("FrameworkProtocol." + name));
        return *SchemaTypes().at(key).prototype;
    }
    std::string Write(const Message& message) const {
        std::string bytes;
        mapper.Write(message, bytes);
        return bytes;
    }

    const ClientProtocolMapper mapper;
};

TEST_F(SerializerTest, TypesHaveTheirKeysAndMessagesTheirIds) {
    const std::pair<std::string_view, int> keys[] = {
        {"FrameworkProtocol.ArchNotice", 0},
        {"Protocol.Action.OpCode", 12},
        {"Protocol.BattleType", 28},
        {"Protocol.oppResult", 58},
        {"Protocol.ReturnCode.Error", 64},
        {"Protocol.RoleDataChange_Notice", 68},
        {"Protocol.UseSepll_Req", 100},
        {"Protocol.UseSpell_Ack.Type", 103},
        {"Protocol.Other", -1},
    };
    for (const auto& [name, key] : keys) EXPECT_EQ(mapper.GetKeyImpl(name), key) << name;

    std::map<std::uint32_t, std::string> names;
    for (std::uint32_t id = 0; id < 0x5000; ++id) {
        if (const Message* type = IDMapper::GetTypeById(id)) names[id] = type->GetDescriptor()->name();
    }
    // The count must come first, because operator[] below would add an entry for a missing id.
    EXPECT_EQ(names.size(), 40u);
    EXPECT_EQ(names[1] + names[256] + names[8240] + names[16391],
              "ReturnCodeReportMeReqUserCall_ReqStartOutBattle_Ack");

    const SchemaType twice[] = {SchemaTypes()[0], SchemaTypes()[0]};
    const IDMapper clashing(twice);
    EXPECT_TRUE(TakeError("消息ArchNotice与消息ArchNotice ID重复"));
}

TEST_F(SerializerTest, WritesTheseBytes) {
    // An absent field 1 of the first types is written as zero, while a mapId set to 0 is dropped.
    // Repeated fields keep their zeros and empty texts, and a submessage is written even when
    // empty. An index of -1 is widened to 64 bits and takes ten bytes. Since -0.0 equals zero it
    // is dropped, but nan equals nothing and stays.
    const struct {
        std::string type, fields, bytes;
    } cases[] = {
        {"ReportMeReq", "", "08 00"},
        {"ReportMeReq", "reportType: 100 reportId: 0 ip: ''", "08 64"},
        {"ReportMeAck", "", "08 00"},
        {"ReturnCode", "", "08 00"},
        {"ReturnCode", "code: Unkown", "08 80 80 04"},
        {"EnterMap_Req", "mapId: 0", ""},
        {"EnterMap_Ack", "success: false", ""},
        {"ActiveMercenaryTeam_Req", "index: -1", "08 ff ff ff ff ff ff ff ff ff 01"},
        {"GetBattleProcess_Req", "round: 4294967295", "10 ff ff ff ff 0f"},
        {"UserRouterExitNotice", "user_source: 18446744073709551615", "18 ff ff ff ff ff ff ff ff ff 01"},
        {"UserRemove_Notice", "reason: Replaced", ""},
        {"UserRemove_Notice", "reason: Hacked", "08 02"},
        {"EquipSpell_Req", "rid: 'r' spells: [1, 0]", "08 01 08 00 12 01 72"},
        {"MercenaryTeam", "members: ['', 'a']", "0a 00 0a 01 61"},
        {"oppResult", "value: 1.5", "15 00 00 c0 3f"},
        {"oppResult", "value: -0.0", ""},
        {"oppResult", "value: nan", "15 00 00 c0 7f"},
        {"RoleInventory", "items { stack: 0 }", "7a 00"},
        {"GetBattleProcess_Ack", "record { result: draw rounds { roundId: 0 actions { opp: 0 } } }",
         "0a 04 62 02 12 00"},
    };
    for (const auto& [type, fields, bytes] : cases) {
        const std::unique_ptr<Message> message(Prototype(type).New());
        google::protobuf::TextFormat::Parser parser;
        // Some cases leave required fields unset, which the parser would otherwise refuse.
        parser.AllowPartialMessage(true);
        ASSERT_TRUE(parser.ParseFromString(fields, message.get())) << fields;
        EXPECT_EQ(Write(*message), Hex(bytes)) << type << " " << fields;
    }

    Protocol::GetBattleProcess_Ack ack;
    // Unlike draw, which is left out as a default, 0 is no value of this enumeration and cannot be
    // written.
    ack.mutable_record()->set_result(static_cast<Protocol::BattleResultType>(0));
    EXPECT_THROW(Write(ack), engine::Error);
}

TEST_F(SerializerTest, ReadsLenientlyButRefusesWhatIsMalformed) {
    // No `writtenBack` means that reading must throw. Numbers are accepted packed and singly in
    // one message, and a second, empty occurrence of a submessage does not erase the first.
    // Refused are unknown enumeration values, lengths beyond the end (ff ff ff ff 07 is
    // 2147483647), a number cut short and a zero tag.
    const struct {
        std::string type, bytes;
        std::optional<std::string> writtenBack;
    } cases[] = {
        {"ReportMeAck", "", "08 00"},
        {"EquipSpell_Req", "0a 02 01 02 08 03", "08 01 08 02 08 03"},
        {"UserLogin_Ack", "08 07 12 01 74", "12 01 74 08 07"},
        {"UserData", "2a 03 0a 01 61 2a 00", "2a 03 0a 01 61"},
        {"ReturnCode", "08 09", {}},
        {"GetBattleProcess_Ack", "0a 02 10 05", {}},
        {"UserCall_Ack", "0a 05 61", {}},
        {"UserCall_Ack", "0a ff ff ff ff 07", {}},
        {"EnterMap_Req", "08 80", {}},
        {"EnterMap_Req", "08 01 00 00", {}},
    };
    for (const auto& [type, bytes, writtenBack] : cases) {
        SCOPED_TRACE(type + " " + bytes);
        if (writtenBack) {
            EXPECT_EQ(Write(*mapper.Read(Prototype(type), Hex(bytes))), Hex(*writtenBack));
        } else {
            EXPECT_THROW(mapper.Read(Prototype(type), Hex(bytes)), engine::Error);
        }
    }
}

TEST_F(SerializerTest, KeysLeadToClassesAndToBareEnumerations) {
    std::string bytes;
    mapper.Serialize(5, 256, bytes);
    // Key 104 adds nothing and does not throw, so the bytes remain those of key 5: 80 02 is 2 *
    // 128 = 256.
    mapper.Serialize(104, 256, bytes);
    EXPECT_EQ(bytes, Hex("08 80 02"));
    EXPECT_EQ(std::get<std::int32_t>(mapper.Deserialize(5, {}, bytes)), 256);
    EXPECT_THROW(mapper.Serialize(5, 257, bytes), engine::Error);
    EXPECT_THROW(mapper.Deserialize(3, {}, bytes), engine::Error);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(mapper.Deserialize(-1, {}, bytes)));

    const auto notice = std::make_shared<FrameworkProtocol::ArchNotice>();
    // Reading adds to the message passed in: this entry stays and the empty one from the bytes
    // joins it.
    notice->add_list();
    mapper.Deserialize(0, notice, Hex("0a 00"));
    EXPECT_EQ(notice->list_size(), 2);
    EXPECT_THROW(mapper.Serialize(2, notice, bytes), engine::Error);
}

TEST_F(SerializerTest, HeadsPassThroughTheTwoScratchAreas) {
    using namespace ProtoMessage;
    msgHead head(8192);
    head.size = 30;
    head.opration = Opration::Req;
    head.sign = 1;
    const std::string bytes = Hex("1e 00 00 00  02 00 00 00  00 20 00 00  01 00 00 00  00 00 00 00 00 00 00 00");

    std::string written(HeadSize + 2, '\x7f');
    // The two spare bytes show that the head moves the stream on by its own length and writes no
    // further.
    std::span<char> stream(written);
    head.Serialize(stream);
    EXPECT_EQ(written.substr(0, HeadSize), bytes);
    EXPECT_EQ(stream.size(), 2u);

    // The bytes handed out are the area itself, which the next record overwrites.
    const ScratchArea& first = StructToBytes(std::uint32_t{0x01020304});
    EXPECT_EQ(&StructToBytes(std::uint32_t{0x0a0b0c0d}), &first);
    EXPECT_EQ(std::string_view(first.data(), 4), Hex("0d 0c 0b 0a"));
    EXPECT_EQ(BytesToStruct<std::uint32_t>(Hex("ff 0d 0c 0b 0a"), 1), 0x0a0b0c0du);

    std::string_view reading = written;
    msgHead read;
    read.Deserialize(reading);
    EXPECT_EQ(read, head);
    EXPECT_EQ(reading, "\x7f\x7f");
    // The head was read by way of this area, which still holds its bytes.
    EXPECT_EQ(std::string_view(managedBuff().data(), HeadSize), bytes);

    EXPECT_THROW(BytesToStruct<msgHead>(bytes.substr(1)), engine::Error);
    EXPECT_TRUE(TakeError("BytesToStruct Error: buf length not match structure"));
    // One byte short of a head: the refusal both throws and leaves an error to take.
    std::string_view shortStream = std::string_view(bytes).substr(1);
    EXPECT_THROW(read.Deserialize(shortStream), engine::Error);
    EXPECT_TRUE(TakeError("BytesToStruct Error: buf length not match structure"));
}

}  // namespace
}  // namespace torvi::Framework
