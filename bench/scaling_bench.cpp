// Whether ten times the work takes ten times the time.

#include "data/tables/table_sources.h"
#include "engine/core/json.h"
#include "engine/scene/scene.h"
#include "framework/loom.h"
#include "measuring.h"
#include "online/tcp/protocol_base.h"
#include "online/tcp/tcp_client.h"
#include "support/game_driver.h"

namespace {

using bench::MillisecondsOf;

/// The text of a server reply whose quest table has that many rows, keyed by member name.
std::string QuestReply(std::int64_t rowCount) {
    std::string rows;
    for (std::int64_t id = 1; id <= rowCount; ++id) {
        rows +=
            fmt::format(R"({0}"{1}":{{"QuestID":"{1}","QuestName":"Errand {1}","QuestChapter":"1","QuestType":"2",)"
                        R"("QuestRank":"3","QuestDuration":"86400","QuestIcon":"4","QuestReward":"1_101_5|1_102_1"}})",
                        id > 1 ? "," : "", id);
    }
    return R"({"content":{"quest":{"table":{)" + rows + "}}}}";
}

/// The text of a local stage table with that many rows.
std::string StageAsset(std::int64_t rowCount) {
    std::string rows;
    for (std::int64_t id = 1; id <= rowCount; ++id) {
        rows += fmt::format(R"({}{{"StageID":"{}","Difficulty":"1","StageNumber":"1","StageLevel":"1","Route":"0",)"
                            R"("StageName":"stage_1","StageIcon":"Harbour","MonsterIcon":"Wisp",)"
                            R"("EnemyList":"1_1:101_1;2_0:101_1|101_1","Scene":"Harbour"}})",
                            id > 1 ? "," : "", id);
    }
    return "[" + rows + "]";
}

double LocalRows(support::GameDriver&, int count) {
    const std::string text = StageAsset(count);
    return MillisecondsOf([&] { torvi::ParseLocalTable("Stage", engine::Json::Parse(text)); });
}

double ServerRows(support::GameDriver&, int count) {
    const std::string text = QuestReply(count);
    return MillisecondsOf([&] { torvi::ParseServerTable(engine::Json::Parse(text)); });
}

double ListRows(support::GameDriver& game, int count) {
    const auto list = engine::Spawn("GUI/Widgets/ScrollList", engine::FindObject("UI Root/2DCamera"));
    const auto grid = list->Find("View/Grid");
    return MillisecondsOf([&] {
        for (int i = 0; i < count; ++i) engine::Spawn("GUI/Widgets/Row", grid);
        game.Step(2);
    });
}

/// Messages that all wait in the main-thread queue, each cut from its block and handed to its handler.
double QueuedMessages(support::GameDriver& game, int count) {
    constexpr auto kId = torvi::Network::MsgID::HeartBeatReq;
    const std::string message = engine::ToWire(torvi::ProtocolBase::msgHead(kId, 1, 1, 1));
    torvi::TcpClient client;
    client.RegisterMsg(static_cast<std::uint16_t>(kId),
                       [](const std::string& bytes) { benchmark::DoNotOptimize(bytes); });
    torvi::Loom::Current();
    return MillisecondsOf([&] {
        for (int i = 0; i < count; ++i) {
            torvi::Loom::QueueOnMainThread([&] {
                engine::StreamBuffer block{.buff = message, .wptr = message.size()};
                client.Process(block);
            });
        }
        game.Step(2);
    });
}

/// The figure is the best time in milliseconds for ten times `count`, and the floor that for `count`.
void TenTimes(benchmark::State& state, double (*measure)(support::GameDriver&, int), int count) {
    const auto timeOf = [measure](int size) {
        bench::Running<support::GameDriver> game;
        game.StartGame("Bare");
        return measure(game, size);
    };
    double few = HUGE_VAL, many = HUGE_VAL;
    for ([[maybe_unused]] const auto attempt : state) {
        few = std::min(few, timeOf(count));
        many = std::min(many, timeOf(10 * count));
    }
    bench::Compare(state, many, few);
}

void FiveAttempts(benchmark::internal::Benchmark* run) {
    run->Iterations(5)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(TenTimes, local_rows, LocalRows, 1000)->Apply(FiveAttempts);
BENCHMARK_CAPTURE(TenTimes, server_rows, ServerRows, 1000)->Apply(FiveAttempts);
BENCHMARK_CAPTURE(TenTimes, list_rows, ListRows, 300)->Apply(FiveAttempts);
BENCHMARK_CAPTURE(TenTimes, queued_messages, QueuedMessages, 10000)->Apply(FiveAttempts);

}  // namespace
