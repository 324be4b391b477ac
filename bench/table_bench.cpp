/*
 * Times the way from JSON text to filled tables at 1000 and 10000 rows, and fits the times to
 * linear growth. QuestReply and StageAsset write the text, which ParseTable makes once, before the
 * timed loop. The loop then parses it afresh in each iteration and hands the result to the given
 * fill function. An error logged meanwhile marks the run as failed.
 */
#include <benchmark/benchmark.h>

#include "data/tables/table_sources.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/shared.h"

namespace {

/// The text of a server reply whose quest table has that many rows, keyed by member name.
std::string QuestReply(std::int64_t rowCount) {
    std::string rows;
    for (std::int64_t id = 1; id <= rowCount; ++id) {
        // Doubled braces print as one, and a comma precedes every row but the first: id 2 gives
        // ,"2":{"QuestID":"2" and so on.
        rows +=
            fmt::format(R"({0}"{1}":{{"QuestID":"{1}","QuestName":"Errand {1}","QuestChapter":"1","QuestType":"2",)"
                        R"("QuestRank":"3","QuestDuration":"86400","QuestIcon":"4","QuestReward":"1_101_5|1_102_1"}})",
                        id > 1 ? "," : "", id);
    }
    // No format string here, so each brace counts: the four close table, quest, content and the
    // whole.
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

// Supplies the table's name, so that the local parser fits the one-argument shape ParseTable
// takes.
void ParseStages(const engine::Json& rows) {
    torvi::ParseLocalTable("Stage", rows);
}

/// From JSON text to a filled table, starting from an empty one each time.
void ParseTable(benchmark::State& state, std::string (*makeText)(std::int64_t), void (*fill)(const engine::Json&)) {
    const std::string text = makeText(state.range(0));
    const engine::LogCapture errors([&state](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) state.SkipWithError(std::string(line).c_str());
    });
    for ([[maybe_unused]] const auto iteration : state) {
        // Made inside the loop, so its setting up and tearing down are timed too.
        engine::SharedState tables;
        fill(engine::Json::Parse(text));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void TableSizes(benchmark::internal::Benchmark* run) {
    run->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK_CAPTURE(ParseTable, local, StageAsset, ParseStages)->Apply(TableSizes);
BENCHMARK_CAPTURE(ParseTable, server, QuestReply, torvi::ParseServerTable)->Apply(TableSizes);

}  // namespace
