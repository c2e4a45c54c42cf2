#pragma once
// The contents of a display grid without the widget: the cell texts (UTF-8,
// possibly mini-HTML as the grids of the program show them), the fixed
// heading rows and columns, and the sizes the widget should apply.

#include <string>
#include <vector>

struct GrigliaTesti
{
    int righe = 0;
    int colonne = 0;
    int righeFisse = 1;
    int colonneFisse = 1;
    std::vector<std::string> celle; // row by row

    void dimensiona(int r, int c)
    {
        righe = r;
        colonne = c;
        celle.assign(std::size_t(r) * std::size_t(c), std::string());
    }
    std::string &cella(int r, int c) { return celle[std::size_t(r) * std::size_t(colonne) + std::size_t(c)]; }
    const std::string &cella(int r, int c) const
    {
        return celle[std::size_t(r) * std::size_t(colonne) + std::size_t(c)];
    }
};

// Row heights and column widths in pixels. Column 0 is fitted to its
// widest text by the widget afterwards.
struct DimensioniGriglia
{
    int altezzaRiga = 0;
    int altezzaIntestazione = 0;
    int larghezzaColonna = 0;        // default width of a column
    std::vector<int> larghezze;      // one per column
};
