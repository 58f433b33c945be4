#pragma once

#include <QAction>
#include <QString>

namespace VWidgetsInternal {

// Returns the action's text as a menu shows it: without the "&" that marks the mnemonic, and
// with "&&" as a plain "&".
inline QString plainActionText(const QAction *action)
{
    const QString text = action->text();
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown.append(text.at(i));
    }
    return shown;
}

} // namespace VWidgetsInternal
