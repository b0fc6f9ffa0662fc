/*
 * Builds random orders from the station catalogue and can write a batch of them as the text of an
 * orders reply. make numbers an order, draws its customer and adds dishes, each becoming one main
 * line followed by its extras; progress then ages the lines as if a kitchen had worked on them.
 * Ids come from counters in the factory and choices from its one seeded Random, so adding,
 * removing or moving a draw changes what the later ones produce.
 */
#include "sim_generator.h"

#include "sim_scoreboard.h"
#include "sim_wire.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

double roundCents(double value) { return std::round(value * 100.0) / 100.0; }

// Pizza flavours share the pizza: two halves, three thirds (as the back office writes them), four quarters.
Quantity flavourShare(int flavours)
{
    switch (flavours) {
    case 2:
        return Quantity::part(0.5);
    case 3:
        // Three of these add up to 0.999, so a sum over the flavours does not reach exactly 1.
        return Quantity::part(0.333);
    case 4:
        return Quantity::part(0.25);
    // A single flavour is the whole pizza. No flavours at all also ends here, but then no line
    // uses the share.
    default:
        return Quantity::units(1);
    }
}

// Draws without repeats by removing each pick from a shrinking pool. With four available, drawing
// position 1 twice gives 1 and then 2, because the pool is 0, 2, 3 by then. A count above the
// pool's size yields just what is there.
std::vector<std::size_t> distinctIndexes(Random& random, std::size_t available, int count)
{
    std::vector<std::size_t> pool(available);
    for (std::size_t i = 0; i < available; ++i)
        pool[i] = i;
    std::vector<std::size_t> chosen;
    for (int i = 0; i < count && !pool.empty(); ++i) {
        const auto at = static_cast<std::size_t>(random.below(static_cast<int>(pool.size())));
        chosen.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return chosen;
}

} // namespace

OrderFactory::OrderFactory(unsigned seed) : _random(seed) {}

// With itemCount at 0 or below, the number of dishes is random; a positive value gives exactly
// that many lines.
Order OrderFactory::make(const Station& station, const QDateTime& lancto, int itemCount)
{
    Order order;
    order.pedidoId = _nextPedidoId++;
    order.kdsPedidoId = _nextKdsPedidoId++;
    order.vendaId = _nextVendaId++;
    order.locImpId = station.locImpId;
    order.sequencia = _nextSequencia++;
    // Has to come before the dishes, because addDish reads origem.
    identify(order);

    const int atendente = _random.below(static_cast<int>(attendantNames().size()));
    if (itemCount <= 0) {
        const int roll = _random.below(100);
        // Half the orders get one dish, 35 in 100 get two and 15 in 100 get three.
        const int dishes = roll < 50 ? 1 : roll < 85 ? 2 : 3;
        for (int i = 0; i < dishes; ++i)
            addDish(order, _random.pick(station.menu), 0, lancto, atendente);
    } else {
        // Each call adds at least the main line, so the loop ends, and the remaining count caps
        // the extras. With 5 wanted and 3 present, the dish may bring one extra at most.
        while (static_cast<int>(order.itens.size()) < itemCount)
            addDish(order, _random.pick(station.menu), itemCount - static_cast<int>(order.itens.size()), lancto,
                    atendente);
    }
    return order;
}

std::vector<Order> OrderFactory::makeSale(const std::vector<const Station*>& stations, const QDateTime& lancto)
{
    std::vector<Order> orders;
    if (stations.empty())
        return orders;
    Order first = make(*stations.front(), lancto);
    for (std::size_t i = 1; i < stations.size(); ++i)
        orders.push_back(makeForSale(first, *stations[i], lancto));
    // The first order is moved only now, since makeForSale reads it for every other station. The
    // result keeps the order of the stations.
    orders.insert(orders.begin(), std::move(first));
    return orders;
}

Order OrderFactory::makeForSale(const Order& sale, const Station& station, const QDateTime& lancto)
{
    // make has already used up a PedidoId, a VendaId and a customer of its own, which are replaced
    // below, so the numbers of later sales show gaps. kdsPedidoId and sequencia stay the part's
    // own.
    Order part = make(station, lancto);
    // The back office gives every station's part the sale's own ids and its customer.
    part.pedidoId = sale.pedidoId;
    part.vendaId = sale.vendaId;
    part.origem = sale.origem;
    part.identificacao = sale.identificacao;
    part.subIdentificacao = sale.subIdentificacao;
    part.senhaPainel = sale.senhaPainel;
    part.local = sale.local;
    return part;
}

void OrderFactory::identify(Order& order)
{
    const int roll = _random.below(100);
    const std::string& name = _random.pick(customerNames());
    if (roll < 40) {
        order.origem = "M";
        order.identificacao = std::to_string(_random.between(1, 40));
        const int sub = _random.below(100);
        order.subIdentificacao = sub < 15 ? "Varanda" : sub < 30 ? name : "";
        order.local = 1;
    } else if (roll < 60) {
        order.origem = "A";
        order.identificacao = std::to_string(_random.between(100, 399));
        order.subIdentificacao = _random.chance(60) ? name : "";
        order.senhaPainel = _random.chance(50) ? _random.between(100, 999) : 0;
        order.local = 1;
    } else if (roll < 85) {
        order.origem = "E";
        // Counted up, so it does not repeat within a factory, unlike the randomly drawn numbers of
        // the other branches.
        order.identificacao = std::to_string(_nextDelivery++);
        if (_random.chance(30))
            order.subIdentificacao = "iFood #" + std::to_string(_random.between(1000, 9999));
        else
            order.subIdentificacao = name + " - " + _random.pick(neighbourhoods());
        order.local = 2;
    } else {
        order.origem = "C";
        order.identificacao = std::to_string(_random.between(1, 99));
        order.subIdentificacao = _random.chance(40) ? name : "";
        order.senhaPainel = _random.chance(85) ? _random.between(100, 999) : 0;
        order.local = 3;
    }
}

void OrderFactory::addDish(Order& order, const Dish& dish, int itemLimit, const QDateTime& lancto, int atendente)
{
    const int posicao = order.origem == "M" ? _random.between(1, 4) : 0;

    Quantity qtd = Quantity::units(1);
    // Only dishes ordered alone vary in quantity; the main line of the other kinds stays at one
    // unit.
    if (dish.kind == DishKind::Single) {
        if (dish.halfPortion && _random.chance(15)) {
            qtd = Quantity::part(0.5);
        } else {
            const int roll = _random.below(100);
            const int units = roll < 75 ? 1 : roll < 93 ? 2 : 3;
            // A roll of 95 asks for three units, which a dish with maxUnits 2 cuts to two.
            qtd = Quantity::units(std::min(units, dish.maxUnits));
        }
    }
    Item main = makeItem(order, dish.product, qtd, lancto, atendente, posicao);
    main.novoProduto = true;
    if (dish.notes)
        addNotes(main, *dish.notes, 30);
    const int mainMinutes = main.tempoPreparo;
    // Must be stored before the extras are made, because makeItem numbers a line from the count
    // already in the order. main is moved from here, hence the copy of its minutes above.
    order.itens.push_back(std::move(main));

    if (!dish.extras)
        return;
    int extras = _random.between(dish.minExtras, dish.maxExtras);
    // The main line takes one place of the limit, so a limit of 1 leaves no extras, even below
    // minExtras.
    if (itemLimit > 0)
        extras = std::min(extras, itemLimit - 1);
    // Computed after the cap, so a pizza cut from three flavours to two is written as halves.
    const Quantity share = dish.kind == DishKind::Flavours ? flavourShare(extras) : Quantity::units(1);
    for (const std::size_t index : distinctIndexes(_random, dish.extras->size(), extras)) {
        Item extra = makeItem(order, (*dish.extras)[index], share, lancto, atendente, posicao);
        // A pizza's flavours and a bowl's toppings are made with it, in its time.
        if (dish.kind == DishKind::Flavours || dish.kind == DishKind::Toppings)
            extra.tempoPreparo = mainMinutes;
        if (dish.kind == DishKind::Flavours && dish.notes)
            addNotes(extra, *dish.notes, 5);
        order.itens.push_back(std::move(extra));
    }
}

Item OrderFactory::makeItem(const Order& order, const Product& product, Quantity qtd, const QDateTime& lancto,
                            int atendente, int posicao)
{
    Item item;
    item.itemPedidoId = _nextItemPedidoId++;
    item.itemVendaId = _nextItemVendaId++;
    item.kdsPedidoId = order.kdsPedidoId;
    item.kdsItemId = _nextKdsItemId++;
    item.sequencia = static_cast<int>(order.itens.size()) + 1;
    item.produtoId = product.produtoId;
    item.codigoProduto = productCode(product.produtoId);
    item.descricao = product.descricao;
    item.descrResumida = product.descrResumida;
    item.unidade = product.unidade;
    item.qtd = qtd;
    item.valorUnitario = product.preco;
    item.subTotal = roundCents(qtd.value * product.preco);
    // About 8 in 100 lines with a price get a tenth off: two units at 12.50 make 25.00 and a
    // discount of 2.50.
    if (item.subTotal > 0 && _random.chance(8))
        item.valorDesconto = roundCents(item.subTotal * 0.1);
    item.grupoId = product.grupoId;
    // The index starts at 0, the ids at 1.
    item.atendenteId = atendente + 1;
    item.nomeAtendente = attendantNames()[static_cast<std::size_t>(atendente)];
    item.posicao = posicao;
    item.tempoPreparo = product.tempoPreparo;
    item.tempoPreparoAtencao = product.tempoPreparoAtencao;
    item.lancto = lancto;
    const int flag = _random.below(100);
    // One roll decides both flags: 0 to 3 cancel the line, 4 to 9 mark it as altered, and 0 does
    // both, so a line that is cancelled and altered turns up now and then.
    item.cancelado = flag < 4;
    item.dadosAlterados = (flag >= 4 && flag < 10) || flag == 0;
    return item;
}

void OrderFactory::addNotes(Item& item, const std::vector<std::string>& notes, int percent)
{
    if (!_random.chance(percent))
        return;
    const int roll = _random.below(100);
    if (roll < 10) {
        // A note typed into the second field only: the first line stays empty.
        item.modoPreparo[1] = _random.pick(notes);
        return;
    }
    const int count = roll < 70 ? 1 : roll < 95 ? 2 : 3;
    // Distinct picks keep a note from appearing twice on a line. At most three are chosen, so
    // modoPreparo needs room for three.
    const auto chosen = distinctIndexes(_random, notes.size(), count);
    for (std::size_t i = 0; i < chosen.size(); ++i)
        item.modoPreparo[i] = notes[chosen[i]];
}

void OrderFactory::progress(Order& order, const QDateTime& now)
{
    // The first line's time stands for the whole order. The division drops seconds: 179 seconds
    // count as 2 minutes, and the order is left untouched.
    const qint64 waitedMinutes = order.itens.empty() ? 0 : order.itens.front().lancto.secsTo(now) / 60;
    if (waitedMinutes < 3)
        return;
    for (Item& item : order.itens) {
        if (item.cancelado)
            continue;
        const int roll = _random.below(100);
        // Capped so that preparation began at least a minute ago: after 3 minutes of waiting, a
        // draw of 4 becomes 2.
        const qint64 startedAfter = std::min<qint64>(waitedMinutes - 1, _random.between(1, 4));
        const bool ready = roll >= 30 && roll < 40 && waitedMinutes >= 8;
        // A ready line passes through here too, because its end time is computed from
        // preparoInicial.
        if (roll < 30 || ready) {
            item.status = statusPreparing;
            item.preparoInicial = item.lancto.addSecs(startedAfter * 60);
        }
        if (ready) {
            item.status = statusReady;
            // Puts the end two minutes before the full minutes waited: after 8 minutes with a
            // start at 4, preparation takes 2 and ends at 6.
            item.preparoFinal = item.preparoInicial->addSecs(std::max<qint64>(1, waitedMinutes - startedAfter - 2) * 60);
        }
    }
    const bool allReady = std::all_of(order.itens.begin(), order.itens.end(),
                                      [](const Item& item) { return item.status == statusReady; });
    // Keeps an order from being ready in every line by setting the last one back to waiting,
    // without its times.
    if (allReady && !order.itens.empty()) {
        Item& last = order.itens.back();
        last.status = statusWaiting;
        last.preparoInicial.reset();
        last.preparoFinal.reset();
    }
}

std::string generateOrdersReplyText(int orderCount, int itemsPerOrder, unsigned seed)
{
    OrderFactory factory(seed);
    const Station& station = stations().front();
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<Order> orders;
    // A negative count would become a huge size when cast.
    orders.reserve(static_cast<std::size_t>(std::max(orderCount, 0)));
    for (int i = 0; i < orderCount; ++i) {
        // Gives each order its own minute, oldest first and none in the future: of three orders,
        // the first lies 121 to 180 seconds back and the last 1 to 60.
        const QDateTime lancto = now.addSecs(-60LL * (orderCount - i) + factory.random().below(60));
        // At least one item, since 0 would make the factory choose the number of dishes itself.
        orders.push_back(factory.make(station, lancto, std::max(itemsPerOrder, 1)));
        factory.progress(orders.back(), now);
    }
    // Pointers are taken only once the vector has stopped growing, as growth could move the
    // orders.
    std::vector<const Order*> open;
    for (const Order& order : orders)
        open.push_back(&order);
    constexpr int attentionMinutes = 5;
    return ordersReply(open, scoreboard(open), now, attentionMinutes, now).dump();
}

} // namespace sim
