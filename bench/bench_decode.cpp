// Decoding an orders reply, next to a bare JSON parse of the same text. The display decodes one
// such reply on every poll; decoding should stay within 1.5x the parse and grow linearly.
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"
#include "sim_generator.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {
constexpr int kItemsPerOrder = 10;
constexpr unsigned kSeed = 20240315;

const std::string& replyText(int orders)
{
    static std::map<int, std::string> cache;
    auto it = cache.find(orders);
    if (it == cache.end())
        it = cache.emplace(orders, sim::generateOrdersReplyText(orders, kItemsPerOrder, kSeed)).first;
    return it->second;
}

void BM_Parse(benchmark::State& state)
{
    const std::string& text = replyText(int(state.range(0)));
    for (auto _ : state) {
        auto json = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

// What the data source does with a reply body: parse, then build the shared records.
void BM_ParseAndDecode(benchmark::State& state)
{
    const std::string& text = replyText(int(state.range(0)));
    for (auto _ : state) {
        auto reply = std::make_shared<ResponseKorvelKdsPedidos>(
            ResponseKorvelKdsPedidos::fromJson(nlohmann::json::parse(text)));
        benchmark::DoNotOptimize(reply);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

// The records alone, from an already parsed document.
void BM_DecodeOnly(benchmark::State& state)
{
    const nlohmann::json json = nlohmann::json::parse(replyText(int(state.range(0))));
    for (auto _ : state) {
        auto reply = std::make_shared<ResponseKorvelKdsPedidos>(ResponseKorvelKdsPedidos::fromJson(json));
        benchmark::DoNotOptimize(reply);
    }
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_Parse)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ParseAndDecode)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

BENCHMARK(BM_DecodeOnly)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
