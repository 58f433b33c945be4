#pragma once

#include <QString>

#include <functional>

namespace Corvane {

// Tells the user of a program about work on the store that takes long whatever the program
// was asked to do, such as the upgrade of a store that a newer version of the library opens
// first: `notify` gets a translated text, once for each such piece of work that goes on for
// more than a second. Without a notifier the text goes to standard error, a line of its own.
void setLongWorkNotifier(std::function<void(const QString &text)> notify);

}
