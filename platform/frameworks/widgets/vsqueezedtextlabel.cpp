/*
 * Keeps the full text apart from the shortened one that QLabel holds. A new text, elide mode or
 * size runs squeeze, which shortens the full text afresh, so the label regains text when it
 * widens.
 */
#include "vsqueezedtextlabel.h"

#include <QFontMetrics>

VSqueezedTextLabel::VSqueezedTextLabel(QWidget *parent)
    : VSqueezedTextLabel(QString(), parent)
{
}

VSqueezedTextLabel::VSqueezedTextLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setText(text);
}

QString VSqueezedTextLabel::fullText() const
{
    return m_fullText;
}

Qt::TextElideMode VSqueezedTextLabel::textElideMode() const
{
    return m_elideMode;
}

void VSqueezedTextLabel::setTextElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    squeeze();
}

QSize VSqueezedTextLabel::minimumSizeHint() const
{
    // The label may shrink to nothing in width; squeezing keeps its text readable.
    return {0, QLabel::minimumSizeHint().height()};
}

QSize VSqueezedTextLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // Measured on the full text: QLabel's own hint would follow the shortened one, and layouts
    // would not offer the missing width.
    const int textWidth = fontMetrics().horizontalAdvance(m_fullText);
    return {textWidth + margins.left() + margins.right() + 2 * margin(), QLabel::sizeHint().height()};
}

void VSqueezedTextLabel::setText(const QString &text)
{
    m_fullText = text;
    updateGeometry();
    squeeze();
}

void VSqueezedTextLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    squeeze();
}

void VSqueezedTextLabel::squeeze()
{
    // Mirrors the margins sizeHint adds; a negative width counts as zero.
    const int available = contentsRect().width() - 2 * margin();
    const QString shown = fontMetrics().elidedText(m_fullText, m_elideMode, qMax(0, available));
    // The class's own setText would overwrite the full text and call squeeze again.
    QLabel::setText(shown);
    setToolTip(shown == m_fullText ? QString() : m_fullText);
}
