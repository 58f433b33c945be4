#include "vxmlguimerge_p.h"

#include "vxmlguiclient.h"

#include <vlocalizedstring.h>

namespace VXmlGuiInternal {

namespace {

// Tag names are compared without case, as hand-written descriptions are not consistent.
bool isTag(const QDomElement &element, QLatin1StringView tag)
{
    return element.tagName().compare(tag, Qt::CaseInsensitive) == 0;
}

std::optional<ContainerKind> containerKind(const QDomElement &element)
{
    if (isTag(element, QLatin1StringView("MenuBar"))) {
        return ContainerKind::MenuBar;
    }
    if (isTag(element, QLatin1StringView("Menu"))) {
        return ContainerKind::Menu;
    }
    if (isTag(element, QLatin1StringView("ToolBar"))) {
        return ContainerKind::ToolBar;
    }
    return std::nullopt;
}

// Returns the text of the container element's <text> child, or an empty string.
QString containerText(const QDomElement &element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (isTag(child, QLatin1StringView("text")) || isTag(child, QLatin1StringView("title"))) {
            return translatedText(child);
        }
    }
    return {};
}

bool isTrue(const QString &value)
{
    return value.compare(u"true", Qt::CaseInsensitive) == 0 || value == u"1";
}

// Returns the index of the first unnamed merge point in `container`, or its end. Contents of
// a later client go there.
std::size_t defaultInsertionPoint(const Container &container)
{
    for (std::size_t index = 0; index < container.entries.size(); ++index) {
        const Entry &entry = container.entries[index];
        if (entry.kind == Entry::Kind::MergePoint && entry.name.isEmpty()) {
            return index;
        }
    }
    return container.entries.size();
}

// Returns the index of the group or named merge point `name` in `container`, if any.
std::optional<std::size_t> groupPosition(const Container &container, const QString &name)
{
    for (std::size_t index = 0; index < container.entries.size(); ++index) {
        const Entry &entry = container.entries[index];
        if ((entry.kind == Entry::Kind::Group || entry.kind == Entry::Kind::MergePoint) && entry.name == name) {
            return index;
        }
    }
    return std::nullopt;
}

Container *findContainer(Container &parent, ContainerKind kind, const QString &name)
{
    for (Entry &entry : parent.entries) {
        if (entry.kind == Entry::Kind::Container && entry.container->kind == kind && entry.container->name == name) {
            return entry.container.get();
        }
    }
    return nullptr;
}

std::optional<Entry> plainEntry(const QDomElement &element, const VXmlGuiClient *client)
{
    const QString name = element.attribute(QStringLiteral("name"));
    if (isTag(element, QLatin1StringView("Action"))) {
        return Entry{Entry::Kind::Action, name, client, nullptr};
    }
    if (isTag(element, QLatin1StringView("Separator"))) {
        return Entry{Entry::Kind::Separator, QString(), client, nullptr};
    }
    if (isTag(element, QLatin1StringView("ActionList"))) {
        return Entry{Entry::Kind::ActionList, name, client, nullptr};
    }
    if (isTag(element, QLatin1StringView("Merge"))) {
        return Entry{Entry::Kind::MergePoint, name, client, nullptr};
    }
    if (isTag(element, QLatin1StringView("DefineGroup"))) {
        return Entry{Entry::Kind::Group, name, client, nullptr};
    }
    return std::nullopt;
}

void mergeElement(Container &target, const QDomElement &element, const VXmlGuiClient *client);

// Returns a new container for `element` with its contents.
std::unique_ptr<Container> newContainer(ContainerKind kind, const QDomElement &element, const VXmlGuiClient *client)
{
    auto container = std::make_unique<Container>();
    container->kind = kind;
    container->name = element.attribute(QStringLiteral("name"));
    container->text = containerText(element);
    container->iconName = element.attribute(QStringLiteral("icon"));
    container->hidden = isTrue(element.attribute(QStringLiteral("hidden")));
    container->position = element.attribute(QStringLiteral("position")).toLower();
    mergeElement(*container, element, client);
    return container;
}

// Merges the children of `element` (a client's container) into `target`. Entries go, in
// document order, to the first unnamed merge point that was there before; an entry with a
// group="..." or append="..." attribute goes to the end of that group or named merge point
// instead, when the target has one. A container that exists already is merged into where it
// is; a new one is placed like an entry.
void mergeElement(Container &target, const QDomElement &element, const VXmlGuiClient *client)
{
    std::size_t cursor = defaultInsertionPoint(target);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        std::optional<Entry> entry;
        if (const std::optional<ContainerKind> kind = containerKind(child)) {
            // The document root holds the menu bar and toolbars; menus hold menus.
            const bool allowed = (*kind == ContainerKind::Menu && (target.kind == ContainerKind::MenuBar || target.kind == ContainerKind::Menu))
                || (*kind != ContainerKind::Menu && target.kind == ContainerKind::Root);
            if (!allowed) {
                continue;
            }
            if (Container *existing = findContainer(target, *kind, child.attribute(QStringLiteral("name")))) {
                if (existing->text.isEmpty()) {
                    existing->text = containerText(child);
                }
                mergeElement(*existing, child, client);
                continue;
            }
            entry = Entry{Entry::Kind::Container, QString(), client, newContainer(*kind, child, client)};
        } else {
            entry = plainEntry(child, client);
        }
        if (!entry) {
            continue;
        }
        QString group = child.attribute(QStringLiteral("group"));
        if (group.isEmpty()) {
            group = child.attribute(QStringLiteral("append"));
        }
        const std::optional<std::size_t> groupIndex = group.isEmpty() ? std::nullopt : groupPosition(target, group);
        if (groupIndex) {
            target.entries.insert(target.entries.begin() + std::ptrdiff_t(*groupIndex), std::move(*entry));
            if (*groupIndex <= cursor) {
                ++cursor;
            }
        } else {
            target.entries.insert(target.entries.begin() + std::ptrdiff_t(cursor), std::move(*entry));
            ++cursor;
        }
    }
}

} // namespace

QString translatedText(const QDomElement &text)
{
    const QByteArray domain = text.ownerDocument().documentElement().attribute(QStringLiteral("translationDomain")).toUtf8();
    if (domain.isEmpty() || text.text().isEmpty()) {
        return text.text();
    }
    return VLocalizedString(domain.constData(), text.attribute(QStringLiteral("context")).toUtf8().constData(), text.text().toUtf8().constData(),
                            nullptr)
        .toString();
}

Container merge(const QList<const VXmlGuiClient *> &clients)
{
    Container root;
    for (const VXmlGuiClient *client : clients) {
        const QDomElement element = client->domDocument().documentElement();
        if (!element.isNull() && client->isGuiShown()) {
            mergeElement(root, element, client);
        }
    }
    return root;
}

} // namespace VXmlGuiInternal
