#pragma once

#include <QString>
#include <cstdint>

// A program version "Major.Minor.Release.Build", compared field by field.
struct TVersaoExecutavel
{
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Release = 0;
    int32_t Build = 0;

    // From a ProductVersion text: up to four dot-separated parts, left to right; a part
    // that is empty, missing or not a number gives 0; a fifth and later parts are ignored.
    static TVersaoExecutavel DeTexto(const QString &Versao);
    QString Texto() const; // "Major.Minor.Release.Build"

    friend bool operator==(const TVersaoExecutavel &, const TVersaoExecutavel &) = default;
    friend bool operator>(const TVersaoExecutavel &a, const TVersaoExecutavel &b);
    friend bool operator<(const TVersaoExecutavel &a, const TVersaoExecutavel &b) { return b > a; }
    friend bool operator>=(const TVersaoExecutavel &a, const TVersaoExecutavel &b) { return a > b || a == b; }
};
