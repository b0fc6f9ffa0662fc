// The warning marks of a poll: every line's description and notes matched against the built-in
// word list, as the cards and the scoreboard ask on every poll. Cold, each text is matched; warm
// (the usual poll: the same texts as the last one), each text is a lookup. Goal: a warm poll of
// 50 orders x 10 lines within 0.5 ms, so the marks add nothing a frame notices.
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"
#include "app/shared/marks/warning_terms.h"
#include "sim_generator.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int kItemsPerOrder = 10;
constexpr unsigned kSeed = 20240315;

std::shared_ptr<const ResponseKorvelKdsPedidos> reply(int orders)
{
    return std::make_shared<const ResponseKorvelKdsPedidos>(ResponseKorvelKdsPedidos::fromJson(
        nlohmann::json::parse(sim::generateOrdersReplyText(orders, kItemsPerOrder, kSeed))));
}

std::size_t markPoll(const ResponseKorvelKdsPedidos& poll, warning_marks::HitCache& cache)
{
    std::size_t marked = 0;
    for (const Pedidos& pedido : poll.pedidos.value_or(std::vector<Pedidos>())) {
        for (const ItensPedido& item : pedido.itensPedido.value_or(std::vector<ItensPedido>())) {
            const warning_marks::Hits hits
                = warning_marks::hitsOfLine(item, [&](const QString& text) { return cache.hits(text); });
            marked += hits.empty() ? 0 : 1;
        }
    }
    return marked;
}

void BM_PollCold(benchmark::State& state)
{
    const auto poll = reply(int(state.range(0)));
    const std::vector<warning_marks::Term> terms = warning_marks::defaultTerms(QStringLiteral("pt_BR"));
    for (auto _ : state) {
        warning_marks::HitCache cache(terms);
        benchmark::DoNotOptimize(markPoll(*poll, cache));
    }
    state.counters["lines"] = double(state.range(0) * kItemsPerOrder);
}

void BM_PollWarm(benchmark::State& state)
{
    const auto poll = reply(int(state.range(0)));
    warning_marks::HitCache cache(warning_marks::defaultTerms(QStringLiteral("pt_BR")));
    std::size_t marked = markPoll(*poll, cache);
    for (auto _ : state)
        benchmark::DoNotOptimize(marked = markPoll(*poll, cache));
    state.counters["lines"] = double(state.range(0) * kItemsPerOrder);
    state.counters["marked"] = double(marked);
}

void BM_OneText(benchmark::State& state)
{
    const std::vector<warning_marks::Term> terms = warning_marks::defaultTerms(QStringLiteral("pt_BR"));
    const QString text = QStringLiteral("Sem cebola, alergia a camarão e frutos do mar");
    for (auto _ : state)
        benchmark::DoNotOptimize(warning_marks::findHits(terms, text));
}
} // namespace

BENCHMARK(BM_PollCold)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PollWarm)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneText)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
