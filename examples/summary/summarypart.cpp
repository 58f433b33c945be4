/*
 * Builds the list of loaded plugins as one block of rich text in a label. The label's Show event
 * reaches eventFilter(), which calls refresh(); the F5 action calls the same method. Each call
 * asks the core for its plugins anew, so no list is kept between calls.
 */
#include "summarypart.h"

#include <core.h>
#include <plugin.h>
#include <vactioncollection.h>

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QStringList>

using namespace Qt::StringLiterals;

SummaryPart::SummaryPart(VelmoraInterface::Core *core, QObject *parent)
    : VParts::Part(parent)
    , m_core(core)
    , m_label(new QLabel)
{
    setComponentName(u"velmora_summaryplugin"_s);

    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::RichText);
    m_label->setMargin(12);
    m_label->installEventFilter(this);
    setWidget(m_label);

    auto *refreshAction = new QAction(QIcon::fromTheme(u"view-refresh"_s), tr("&Refresh Summary"), this);
    actionCollection()->addAction(u"summary_refresh"_s, refreshAction);
    VActionCollection::setDefaultShortcut(refreshAction, QKeySequence(Qt::Key_F5));
    connect(refreshAction, &QAction::triggered, this, &SummaryPart::refresh);

    setXMLFile(u"summarypart.rc"_s);
}

void SummaryPart::refresh()
{
    const QList<VelmoraInterface::Plugin *> plugins = m_core->pluginList();
    QString text = u"<h2>"_s + tr("Velmora").toHtmlEscaped() + u"</h2><p>"_s
        + tr("Loaded plugins:").toHtmlEscaped() + u"</p><ul>"_s;
    for (const VelmoraInterface::Plugin *plugin : plugins) {
        QStringList creates;
        for (const QAction *action : plugin->newActions()) {
            // iconText() falls back to the action's text with the mnemonic ampersand stripped, so
            // "&Note" would read "Note".
            creates.append(action->iconText());
        }
        text += u"<li><b>"_s + plugin->title().toHtmlEscaped() + u"</b>"_s;
        if (!creates.isEmpty()) {
            // Names are plain text in a rich-text label: unescaped, a "<" in one would be read as
            // markup.
            text += u" — "_s + creates.join(u", "_s).toHtmlEscaped();
        }
        text += u"</li>"_s;
    }
    m_label->setText(text + u"</ul>"_s);
}

bool SummaryPart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && event->type() == QEvent::Show) {
        refresh();
    }
    // The refresh is only a side effect; returning true here would keep the event from the label.
    return VParts::Part::eventFilter(watched, event);
}
