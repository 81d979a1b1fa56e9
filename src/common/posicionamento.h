#pragma once
// A rectangle in pixels: where a picture or a text line sits on a window, or where a
// window is placed. Read from published documents, where any missing value is 0.

#include <cstdint>

struct TPosicionamento
{
    int32_t Esquerda = 0;
    int32_t Topo = 0;
    int32_t Largura = 0;
    int32_t Altura = 0;

    bool operator==(const TPosicionamento &) const = default;
};
