#pragma once

#include <QDomElement>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class VXmlGuiClient;

// The merging of GUI descriptions, kept apart from the widgets: the descriptions of all
// clients of a factory, in insertion order, become one tree of containers whose entries
// remember the client that placed them. Building the tree again from the remaining clients is
// how a removed client's contributions vanish exactly.
namespace VXmlGuiInternal {

enum class ContainerKind {
    Root,
    MenuBar,
    Menu,
    ToolBar,
};

struct Container;

struct Entry {
    enum class Kind {
        Action,
        Separator,
        ActionList,
        MergePoint,
        Group,
        Container,
    };

    Kind kind;
    // The action, action list, merge point or group name.
    QString name;
    const VXmlGuiClient *client = nullptr;
    std::unique_ptr<Container> container;
};

struct Container {
    ContainerKind kind = ContainerKind::Root;
    QString name;
    QString text;
    QString iconName;
    bool hidden = false;
    // "top", "bottom", "left" or "right"; empty for the default (top).
    QString position;
    std::vector<Entry> entries;
};

// Returns the text of a <text> or <title> element. A description whose root names a
// translationDomain has its texts translated in that domain, each with the context its
// "context" attribute gives.
QString translatedText(const QDomElement &text);

// Returns the containers described by the documents of those of `clients` whose GUI is shown,
// merged in the given order.
Container merge(const QList<const VXmlGuiClient *> &clients);

} // namespace VXmlGuiInternal
