#pragma once

#include <QLabel>
#include <QString>

// A one-line label that never asks for more width than it gets: a text too long for the
// label is shortened with an ellipsis (by default in the middle), and the full text is then
// the label's tool tip.
class VSqueezedTextLabel : public QLabel
{
    Q_OBJECT

public:
    explicit VSqueezedTextLabel(QWidget *parent = nullptr);
    explicit VSqueezedTextLabel(const QString &text, QWidget *parent = nullptr);

    QString fullText() const;
    Qt::TextElideMode textElideMode() const;
    void setTextElideMode(Qt::TextElideMode mode);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

public Q_SLOTS:
    // Hides QLabel::setText: the label shows the text squeezed to its width.
    void setText(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void squeeze();

    QString m_fullText;
    Qt::TextElideMode m_elideMode = Qt::ElideMiddle;
};
