#pragma once

#include <QCommandLineParser>
#include <QLatin1String>

#include <cstddef>
#include <utility>

// Commands whose options choose one of several modes: returns how many of the mode options in
// `options` are set, and sets `chosen` to the first of them in the table's order. The caller
// refuses more than one; fewer leaves `chosen` as it was, the command's default.
template<typename Name, typename Mode, std::size_t N>
int chooseMode(const QCommandLineParser &parser, const std::pair<Name, Mode> (&options)[N], Mode *chosen)
{
    int given = 0;
    for (const auto &[name, mode] : options) {
        if (parser.isSet(QLatin1String(name)) && given++ == 0) {
            *chosen = mode;
        }
    }
    return given;
}
