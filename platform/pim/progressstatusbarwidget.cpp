#include "progressstatusbarwidget.h"

#include "progressitem.h"
#include "progressmanager.h"

#include <QProgressBar>
#include <QStringList>

using namespace VPIM;

ProgressStatusBarWidget::ProgressStatusBarWidget(QWidget *alignWidget, QWidget *parent, unsigned int showTypeProgressItem)
    : QObject(parent)
    , m_bar(new QProgressBar(parent))
{
    Q_UNUSED(alignWidget)
    Q_UNUSED(showTypeProgressItem)
    // Narrow, so that the status text keeps most of the bar.
    m_bar->setMaximumWidth(m_bar->fontMetrics().averageCharWidth() * 16);
    m_bar->setTextVisible(true);
    connect(ProgressManager::instance(), &ProgressManager::itemsChanged, this, &ProgressStatusBarWidget::updateIndicator);
    updateIndicator();
}

ProgressStatusBarWidget::~ProgressStatusBarWidget()
{
    // An indicator nobody took in would be left behind without an owner.
    if (m_bar && !m_bar->parent()) {
        delete m_bar;
    }
}

QWidget *ProgressStatusBarWidget::littleProgress() const
{
    return m_bar;
}

void ProgressStatusBarWidget::updateIndicator()
{
    if (!m_bar) {
        return;
    }
    const QList<ProgressItem *> items = ProgressManager::instance()->items();
    QStringList labels;
    for (const ProgressItem *item : items) {
        labels.append(item->label());
    }
    m_bar->setToolTip(labels.join(QLatin1Char('\n')));
    m_bar->setVisible(!items.isEmpty());
    if (items.size() == 1) {
        m_bar->setRange(0, 100);
        m_bar->setValue(items.first()->progress());
    } else {
        // Several operations have no common percentage; a busy bar says "working".
        m_bar->setRange(0, 0);
    }
}
