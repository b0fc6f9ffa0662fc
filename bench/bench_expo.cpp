// Expo beside a single station: what one refresh period costs the display (every location's
// orders reply decoded, the cards merged again after each answer) and what the orders held for
// the screen weigh. Four locations of 50 orders each, half of them parts of sales shared by all
// four, against one location of 50 and one of 200 orders.
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"
#include "app/modules/home/presenter/expo/expo_merge.h"
#include "sim_generator.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kItemsPerOrder = 4;
constexpr int kOrders = 50;
constexpr int kLocations = 4;

// One location's reply text: its own ids, and the first half of its orders parts of the sales
// every location shares (same "PedidoId").
std::string locationReply(int location, int orders)
{
    nlohmann::json reply = nlohmann::json::parse(
        sim::generateOrdersReplyText(orders, kItemsPerOrder, 20240315u + static_cast<unsigned>(location)));
    int index = 0;
    for (auto& pedido : reply["Pedidos"]) {
        const std::int64_t kdsPedidoId = std::int64_t(location) * 100000 + index;
        pedido["KDSPedidoId"] = kdsPedidoId;
        pedido["PedidoId"] = index < orders / 2 ? std::int64_t(index) : 1000000 + kdsPedidoId;
        for (auto& item : pedido["ItensPedido"])
            item["KDSPedidoId"] = kdsPedidoId;
        ++index;
    }
    return reply.dump();
}

std::shared_ptr<const ResponseKorvelKdsPedidos> decode(const std::string& text)
{
    return std::make_shared<const ResponseKorvelKdsPedidos>(ResponseKorvelKdsPedidos::fromJson(nlohmann::json::parse(text)));
}

const std::vector<std::string>& texts()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> made;
        for (int location = 1; location <= kLocations; ++location)
            made.push_back(locationReply(location, kOrders));
        return made;
    }();
    return all;
}

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// One location's poll: its reply decoded (the single-station display does nothing more).
void BM_SingleLocationPoll(benchmark::State& state)
{
    const std::string text = locationReply(1, int(state.range(0)));
    for (auto _ : state) {
        auto reply = decode(text);
        benchmark::DoNotOptimize(reply);
    }
    const std::size_t before = heapInUse();
    auto held = decode(text);
    state.counters["held_KiB"] = double(heapInUse() - before) / 1024.0;
    state.counters["cards"] = double(held->pedidos->size());
}
BENCHMARK(BM_SingleLocationPoll)->Arg(kOrders)->Arg(kLocations * kOrders)->Unit(benchmark::kMicrosecond);

// One refresh period of the expo: each location's reply decoded, and the cards merged again after
// each of the four answers.
void BM_ExpoPeriod(benchmark::State& state)
{
    expo::Merger merger;
    std::vector<expo::StationOrders> stations(kLocations);
    for (int i = 0; i < kLocations; ++i)
        stations[std::size_t(i)].label = QStringLiteral("Local %1").arg(i + 1);
    for (auto _ : state) {
        for (int i = 0; i < kLocations; ++i) {
            stations[std::size_t(i)].reply = decode(texts()[std::size_t(i)]);
            auto merged = std::make_shared<ResponseKorvelKdsPedidos>(merger.merge(stations));
            benchmark::DoNotOptimize(merged);
        }
    }
    // What the screen holds: the four replies and the merged cards.
    stations.assign(kLocations, {});
    const std::size_t before = heapInUse();
    for (int i = 0; i < kLocations; ++i)
        stations[std::size_t(i)] = {QStringLiteral("Local %1").arg(i + 1), decode(texts()[std::size_t(i)]), true, {}};
    auto merged = std::make_shared<ResponseKorvelKdsPedidos>(merger.merge(stations));
    state.counters["held_KiB"] = double(heapInUse() - before) / 1024.0;
    state.counters["cards"] = double(merged->pedidos->size());
}
BENCHMARK(BM_ExpoPeriod)->Unit(benchmark::kMicrosecond);

// The merge alone, all four locations answered.
void BM_ExpoMerge(benchmark::State& state)
{
    expo::Merger merger;
    std::vector<expo::StationOrders> stations;
    for (int i = 0; i < kLocations; ++i)
        stations.push_back({QStringLiteral("Local %1").arg(i + 1), decode(texts()[std::size_t(i)]), true, {}});
    for (auto _ : state) {
        auto merged = merger.merge(stations);
        benchmark::DoNotOptimize(merged);
    }
}
BENCHMARK(BM_ExpoMerge)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
