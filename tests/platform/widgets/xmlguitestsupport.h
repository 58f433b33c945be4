#pragma once

#include <vactioncollection.h>
#include <vxmlguiclient.h>

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QWidget>

// A client with the description `xml` and one plain action for each of `actionNames`
// (named so, with the name as text). Descriptions may name actions it does not have.
class TestClient : public VXmlGuiClient
{
public:
    explicit TestClient(const QString &xml = QString(), const QStringList &actionNames = {})
    {
        for (const QString &name : actionNames) {
            actionCollection()->addAction(name, new QAction(name));
        }
        if (!xml.isEmpty()) {
            setXML(xml);
        }
    }

    QAction *action(const QString &name) const
    {
        return actionCollection()->action(name);
    }
};

// Returns `body` as a complete description.
inline QString gui(const QString &body)
{
    return QStringLiteral("<!DOCTYPE gui SYSTEM \"vpartgui.dtd\"><gui name=\"test\" version=\"1\">") + body + QStringLiteral("</gui>");
}

// Returns what `widget` shows, one word per action in order: the action's object name (its
// text when it has none), "|" for a separator, and name[...] for a submenu with its contents.
inline QString describe(const QWidget *widget)
{
    QStringList words;
    for (const QAction *action : widget->actions()) {
        if (action->isSeparator()) {
            words.append(QStringLiteral("|"));
        } else if (const QMenu *menu = action->menu()) {
            const QString name = menu->objectName().isEmpty() ? action->objectName() : menu->objectName();
            words.append(name + u'[' + describe(menu) + u']');
        } else {
            words.append(action->objectName().isEmpty() ? action->text() : action->objectName());
        }
    }
    return words.join(u' ');
}
