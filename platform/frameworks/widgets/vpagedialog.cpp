/*
 * Stacks a page widget above a button box and passes page calls straight on to that widget,
 * keeping no page state here. The public constructor supplies a plain VPageWidget and delegates to
 * the protected one, which builds the layout and then installs the default buttons.
 */
#include "vpagedialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

VPageDialog::VPageDialog(QWidget *parent, Qt::WindowFlags flags)
    : VPageDialog(new VPageWidget, parent, flags)
{
}

VPageDialog::VPageDialog(VPageWidget *pageWidget, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_pageWidget(pageWidget)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pageWidget, 1);
    connect(m_pageWidget, &VPageWidget::currentPageChanged, this, &VPageDialog::currentPageChanged);
    // Comes after the layout is made, because setButtonBox appends to layout().
    setButtonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
}

VPageDialog::~VPageDialog() = default;

VPageWidget::FaceType VPageDialog::faceType() const
{
    return m_pageWidget->faceType();
}

void VPageDialog::setFaceType(VPageWidget::FaceType faceType)
{
    m_pageWidget->setFaceType(faceType);
}

VPageWidgetItem *VPageDialog::addPage(VPageWidgetItem *item)
{
    return m_pageWidget->addPage(item);
}

VPageWidgetItem *VPageDialog::addSubPage(VPageWidgetItem *parent, VPageWidgetItem *item)
{
    return m_pageWidget->addSubPage(parent, item);
}

VPageWidgetItem *VPageDialog::currentPage() const
{
    return m_pageWidget->currentPage();
}

void VPageDialog::setCurrentPage(VPageWidgetItem *item)
{
    m_pageWidget->setCurrentPage(item);
}

QDialogButtonBox *VPageDialog::buttonBox() const
{
    return m_buttonBox;
}

void VPageDialog::setButtonBox(QDialogButtonBox *box)
{
    // Null when the constructor calls this, where delete does nothing. Later, deleting the old box
    // also takes it out of the layout and ends its connections, so `box` must be a different one.
    delete m_buttonBox;
    m_buttonBox = box;
    layout()->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

VPageWidget *VPageDialog::pageWidget() const
{
    return m_pageWidget;
}
