#pragma once

#include <string>
#include <vector>

namespace sim {

struct Product final {
    int produtoId = 0;
    std::string descricao;
    std::string descrResumida;
    std::string unidade;
    double preco = 0;
    int grupoId = 0;
    int tempoPreparo = 0;        // minutes; 0 leaves the delay to the display configuration
    int tempoPreparoAtencao = 0; // minutes; 0 takes the station's attention time
};

// How a dish is ordered: alone, with side dishes, split into pizza flavours, or with toppings.
enum class DishKind { Single, WithSides, Flavours, Toppings };

struct Dish final {
    Product product;
    DishKind kind = DishKind::Single;
    int minExtras = 0;
    int maxExtras = 0;
    const std::vector<Product>* extras = nullptr;
    const std::vector<std::string>* notes = nullptr;
    bool halfPortion = false; // may be ordered as half a portion
    int maxUnits = 2;         // largest whole quantity ordered at once
};

// A printing location of the back office with what it prepares.
struct Station final {
    std::string locImpId;
    std::string nome;
    std::vector<Dish> menu;
};

[[nodiscard]] const std::vector<Station>& stations();
[[nodiscard]] const Station* findStation(const std::string& locImpId);

// The product code as the back office prints it: the id padded to six digits.
[[nodiscard]] std::string productCode(int produtoId);

// First names for customers and attendants, and the neighbourhoods of deliveries.
[[nodiscard]] const std::vector<std::string>& customerNames();
[[nodiscard]] const std::vector<std::string>& attendantNames();
[[nodiscard]] const std::vector<std::string>& neighbourhoods();

} // namespace sim
