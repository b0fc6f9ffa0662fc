/*
 * Supplies the fixed menu and the lists of names the simulator works with. The tables of notes and
 * extras come first; makeStations() combines them with products into the dishes of three stations,
 * and a dish refers to its tables by pointer, so they are shared and must outlive it. The stations
 * and the name lists are built at the first call of their accessor and then handed out by const
 * reference, so callers can keep references and pointers into them. findStation() searches that
 * same data.
 */
#include "sim_catalog.h"

#include <cstdio>

namespace sim {
namespace {

// The unit comes last here so that it can default to "UN", though it is stored before the price. A
// product with another unit must therefore spell out tempoAtencao too, as in (..., 12, 0, "PC").
Product product(int id, std::string descricao, std::string resumida, double preco, int grupo,
                int tempoPreparo, int tempoAtencao = 0, std::string unidade = "UN")
{
    // Filled by position, so this order has to follow that of Product; the two adjacent int times
    // would swap without a compiler error.
    return {id, std::move(descricao), std::move(resumida), std::move(unidade), preco, grupo, tempoPreparo,
            tempoAtencao};
}

// Dishes hold the address of these note lists and no copy, so an edit here reaches each dish that
// names the list.
const std::vector<std::string> meatNotes{"Bem passado", "Ao ponto", "Mal passado", "Pouco sal",
                                         "Molho à parte", "Sem pimenta", "Para viagem"};
const std::vector<std::string> dishNotes{"Sem cebola", "Pouco sal", "Sem pimenta", "Molho à parte",
                                         "Sem coentro", "Caprichar na farofa", "Para viagem"};
const std::vector<std::string> sandwichNotes{"Sem cebola", "Sem tomate", "Sem maionese", "Pão bem tostado",
                                             "Cortar ao meio", "Carne bem passada"};
// Shared by two stations: the portions of the Cozinha, and the esfiha and garlic bread of the
// Pizzaria.
const std::vector<std::string> snackNotes{"Bem sequinha", "Molho à parte", "Sem sal", "Caprichar no queijo"};
const std::vector<std::string> pizzaNotes{"Massa fina", "Borda recheada de catupiry", "Borda de cheddar",
                                          "Bem assada", "Sem azeitona", "Cortar em 12 pedaços", "Sem cebola"};
// The açaí bowls of the Bar draw on these notes as well as the drinks.
const std::vector<std::string> drinkNotes{"Sem gelo", "Pouco gelo", "Sem açúcar", "Pouco açúcar",
                                          "Com adoçante", "Gelo à parte", "Copo para viagem"};

// Sides cost 0.0, so they add nothing to the price of the dish, but each has a preparation time of
// its own, from 3 to 8.
const std::vector<Product> sideDishes{
    product(131, "Arroz branco", "ARROZ", 0.0, 13, 3), product(132, "Farofa de bacon", "FAROFA", 0.0, 13, 5),
    product(133, "Vinagrete", "VINAGRETE", 0.0, 13, 3), product(134, "Batata frita", "FRITAS", 0.0, 13, 8),
    product(135, "Purê de batata", "PURE", 0.0, 13, 6), product(136, "Salada verde", "SALADA", 0.0, 13, 4),
    product(137, "Couve refogada", "COUVE", 0.0, 13, 5), product(138, "Feijão tropeiro", "TROPEIRO", 0.0, 13, 7),
};
// Unlike the sides, these extras carry both a price and a preparation time.
const std::vector<Product> sandwichExtras{
    product(141, "Adicional bacon", "ADIC BACON", 5.0, 14, 4), product(142, "Adicional ovo", "ADIC OVO", 3.0, 14, 3),
    product(143, "Adicional cheddar", "ADIC CHEDDAR", 4.5, 14, 2),
    product(144, "Adicional catupiry", "ADIC CATUPIRY", 4.5, 14, 2),
};
// Flavours have neither price nor time; both stand on the pizza itself, for example 69.9 and 25
// for the Pizza Grande.
const std::vector<Product> pizzaFlavours{
    product(211, "Calabresa", "CALABRESA", 0.0, 21, 0), product(212, "Margherita", "MARGHERITA", 0.0, 21, 0),
    product(213, "Portuguesa", "PORTUGUESA", 0.0, 21, 0),
    product(214, "Frango com Catupiry", "FRANGO CATUP", 0.0, 21, 0),
    product(215, "Quatro Queijos", "4 QUEIJOS", 0.0, 21, 0), product(216, "Moda da Casa", "MODA CASA", 0.0, 21, 0),
    product(217, "Atum", "ATUM", 0.0, 21, 0), product(218, "Palmito", "PALMITO", 0.0, 21, 0),
    product(219, "Chocolate com Morango", "CHOC MORANGO", 0.0, 21, 0),
    product(220, "Romeu e Julieta", "ROMEU JULIETA", 0.0, 21, 0),
};
// Toppings are charged at 2.5 each but carry a preparation time of 0, so only the bowl's own time
// counts.
const std::vector<Product> acaiToppings{
    product(331, "Granola", "GRANOLA", 2.5, 33, 0), product(332, "Banana", "BANANA", 2.5, 33, 0),
    product(333, "Leite em pó", "LEITE PO", 2.5, 33, 0),
    product(334, "Leite condensado", "LEITE COND", 2.5, 33, 0), product(335, "Morango", "MORANGO", 2.5, 33, 0),
    product(336, "Paçoca", "PACOCA", 2.5, 33, 0),
};

// A dish without extras: both limits are 0 and the extras pointer is null, so code that reads the
// extras has to allow for null. The address of notes is stored, so the argument must be a lasting
// list; a temporary would leave a dangling pointer.
Dish single(Product p, const std::vector<std::string>& notes, bool half = false, int maxUnits = 2)
{
    return {std::move(p), DishKind::Single, 0, 0, nullptr, &notes, half, maxUnits};
}

// A dish with minExtras to maxExtras entries from the given list. It takes no half flag and is
// fixed at one unit. Both lists are stored by address and must last as long as the dish.
Dish with(Product p, DishKind kind, int minExtras, int maxExtras, const std::vector<Product>& extras,
          const std::vector<std::string>& notes)
{
    return {std::move(p), kind, minExtras, maxExtras, &extras, &notes, false, 1};
}

std::vector<Station> makeStations()
{
    // In the entry for product 232, the 10 and 5 are tempoPreparo and tempoAtencao, and "false, 6"
    // means no half and up to 6 units. Rules to keep when editing: station keys and product ids
    // are unique, maxExtras doesn't exceed the length of its list, and a tempoAtencao other than 0
    // stays below tempoPreparo. A tempoPreparo of 0 does occur, as for products 109, 125 and 315.
    return {
        {"1",
         "Cozinha",
         {
             with(product(101, "Feijoada Completa", "FEIJOADA", 59.9, 10, 25), DishKind::WithSides, 1, 3,
                  sideDishes, dishNotes),
             with(product(102, "Picanha na Chapa", "PICANHA", 89.9, 10, 20, 8), DishKind::WithSides, 1, 2,
                  sideDishes, meatNotes),
             with(product(103, "Moqueca de Peixe", "MOQUECA", 79.9, 10, 30, 12), DishKind::WithSides, 0, 2,
                  sideDishes, dishNotes),
             with(product(104, "Parmegiana de Frango", "PARMEGIANA", 49.9, 10, 20), DishKind::WithSides, 1, 2,
                  sideDishes, dishNotes),
             with(product(105, "Baião de Dois", "BAIAO", 44.9, 10, 20), DishKind::WithSides, 0, 1, sideDishes,
                  dishNotes),
             with(product(106, "Escondidinho de Carne Seca", "ESCONDIDINHO", 42.9, 10, 18), DishKind::WithSides,
                  0, 1, sideDishes, dishNotes),
             with(product(107, "Strogonoff de Frango", "STROGONOFF", 39.9, 10, 15), DishKind::WithSides, 1, 2,
                  sideDishes, dishNotes),
             with(product(108, "Bobó de Camarão", "BOBO CAMARAO", 84.9, 10, 25, 10), DishKind::WithSides, 0, 1,
                  sideDishes, dishNotes),
             with(product(109, "Galinhada", "GALINHADA", 39.9, 10, 0), DishKind::WithSides, 0, 1, sideDishes,
                  dishNotes),
             with(product(111, "X-Tudo", "X-TUDO", 32.9, 11, 15), DishKind::Toppings, 0, 2, sandwichExtras,
                  sandwichNotes),
             with(product(112, "X-Burguer", "X-BURGUER", 24.9, 11, 12), DishKind::Toppings, 0, 2, sandwichExtras,
                  sandwichNotes),
             with(product(113, "X-Salada", "X-SALADA", 26.9, 11, 12), DishKind::Toppings, 0, 1, sandwichExtras,
                  sandwichNotes),
             single(product(114, "Misto Quente", "MISTO", 14.9, 11, 8, 4), sandwichNotes),
             single(product(121, "Porção de Coxinha", "COXINHA", 34.9, 12, 12, 0, "PC"), snackNotes, true),
             single(product(122, "Porção de Pastel de Queijo", "PASTEL QJO", 32.9, 12, 12, 0, "PC"), snackNotes,
                    true),
             single(product(123, "Porção de Mandioca Frita", "MANDIOCA", 29.9, 12, 15, 0, "PC"), snackNotes,
                    true),
             single(product(124, "Porção de Bolinho de Bacalhau", "BOL BACALHAU", 54.9, 12, 15, 0, "PC"),
                    snackNotes, true),
             single(product(125, "Torresmo", "TORRESMO", 36.9, 12, 0, 0, "PC"), snackNotes, true),
         }},
        {"2",
         "Pizzaria",
         {
             with(product(201, "Pizza Grande", "PIZZA G", 69.9, 20, 25), DishKind::Flavours, 2, 4, pizzaFlavours,
                  pizzaNotes),
             with(product(202, "Pizza Média", "PIZZA M", 54.9, 20, 22), DishKind::Flavours, 1, 3, pizzaFlavours,
                  pizzaNotes),
             with(product(203, "Pizza Broto", "PIZZA B", 34.9, 20, 18), DishKind::Flavours, 1, 2, pizzaFlavours,
                  pizzaNotes),
             single(product(231, "Calzone de Frango", "CALZONE", 39.9, 22, 20), pizzaNotes),
             single(product(232, "Esfiha de Carne", "ESFIHA", 6.9, 22, 10, 5), snackNotes, false, 6),
             single(product(233, "Pão de Alho", "PAO ALHO", 19.9, 22, 10), snackNotes, true),
         }},
        {"3",
         "Bar",
         {
             single(product(301, "Caipirinha de Limão", "CAIPIRINHA", 24.9, 30, 6, 3), drinkNotes, false, 3),
             single(product(302, "Caipiroska de Morango", "CAIPIROSKA", 27.9, 30, 6, 3), drinkNotes, false, 3),
             single(product(303, "Batida de Coco", "BATIDA COCO", 22.9, 30, 6, 3), drinkNotes),
             single(product(304, "Chopp Pilsen 300ml", "CHOPP 300", 12.9, 30, 3, 2, "CP"), drinkNotes, false, 4),
             single(product(311, "Suco de Laranja 500ml", "SUCO LARANJA", 12.9, 31, 5), drinkNotes),
             single(product(312, "Suco de Maracujá 500ml", "SUCO MARACUJA", 12.9, 31, 5), drinkNotes),
             single(product(313, "Suco de Abacaxi com Hortelã", "SUCO ABACAXI", 13.9, 31, 5), drinkNotes),
             single(product(314, "Vitamina de Abacate", "VITAMINA", 14.9, 31, 7), drinkNotes),
             single(product(315, "Água de Coco", "AGUA COCO", 9.9, 31, 0), drinkNotes),
             with(product(321, "Açaí na Tigela 500ml", "ACAI 500", 24.9, 32, 8), DishKind::Toppings, 1, 3,
                  acaiToppings, drinkNotes),
             with(product(322, "Açaí na Tigela 300ml", "ACAI 300", 18.9, 32, 6), DishKind::Toppings, 0, 2,
                  acaiToppings, drinkNotes),
         }},
    };
}

} // namespace

const std::vector<Station>& stations()
{
    // Built once, at the first call, and the language makes that initialisation thread-safe. The
    // vector isn't changed afterwards, so pointers to its stations stay valid until the program
    // ends.
    static const std::vector<Station> all = makeStations();
    return all;
}

const Station* findStation(const std::string& locImpId)
{
    // Compares the keys as exact text, so "1" is found but "01" is not. The result points into the
    // shared list: the caller doesn't own it and must check for null when the station is unknown.
    for (const Station& station : stations())
        if (station.locImpId == locImpId)
            return &station;
    return nullptr;
}

std::string productCode(int produtoId)
{
    char text[16];
    // Pads with zeros to six digits, so 101 becomes "000101". A longer number is written in full
    // and not cut, and 16 characters hold any 32-bit int with its sign and terminator.
    std::snprintf(text, sizeof text, "%06d", produtoId);
    return text;
}

const std::vector<std::string>& customerNames()
{
    // Kept as UTF-8 text with accents, so a name can take more bytes than it has letters; cutting
    // one by byte count could split a character.
    static const std::vector<std::string> names{
        "Ana",     "Bruno",   "Carla",    "Diego",  "Eduarda", "Felipe", "Gabriela", "Henrique", "Isabela", "João",
        "Larissa", "Marcos",  "Natália",  "Otávio", "Patrícia", "Rafael", "Sabrina",  "Thiago",   "Vanessa", "Wagner",
    };
    return names;
}

const std::vector<std::string>& attendantNames()
{
    static const std::vector<std::string> names{"Joana", "Pedro", "Lúcia", "Rogério", "Camila"};
    return names;
}

const std::vector<std::string>& neighbourhoods()
{
    static const std::vector<std::string> names{"Centro",    "Jardim América", "Vila Nova",
                                                "Boa Vista", "Santa Mônica",   "Liberdade"};
    return names;
}

} // namespace sim
