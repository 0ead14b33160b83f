/*
 * Builds the whole dialog at its expanded size, measures it on first show, and from then on
 * expands or collapses by changing only the window's fixed size. The constructor creates the
 * controls and a grid; showEvent() takes the full size and the cut height from that grid and
 * deletes it. ToggleDetails() flips the state and ApplyLayout() turns it into a button text, a
 * window size and enabled controls.
 */
#include "app/dialogs/ServerMessageDlg.h"

#include "app/Strings.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

CServerMessageDlg::CServerMessageDlg(const QString& message, const QString& details,
                                     QWidget* parent)
    : QDialog(parent), m_message(new QLabel(message, this)),
      m_detailsButton(new QPushButton(Str(Ids::DetailsShow), this)), m_divider(new QFrame(this)),
      m_detailsLabel(new QLabel(Str(Ids::MessageFromServer), this)),
      m_details(new QPlainTextEdit(details, this)) {
    setWindowTitle(Str(Ids::ApplicationTitle));
    setObjectName(QStringLiteral("IDD_%1").arg(DialogId));
    m_message->setObjectName(QString::number(MessageControl));
    m_message->setWordWrap(true);
    m_message->setMinimumWidth(320);
    m_detailsButton->setObjectName(QString::number(DetailsButtonControl));
    m_divider->setObjectName(QString::number(DividerControl));
    m_divider->setFrameShape(QFrame::HLine);
    m_divider->setFrameShadow(QFrame::Sunken);
    QSizePolicy dividerPolicy = m_divider->sizePolicy();
    // The divider is hidden but keeps its row in the grid, so its top edge can still be measured
    // as the place to cut.
    dividerPolicy.setRetainSizeWhenHidden(true);
    m_divider->setSizePolicy(dividerPolicy);
    m_divider->setVisible(false);
    m_details->setObjectName(QString::number(DetailsControl));
    m_details->setReadOnly(true);
    m_detailsLabel->setBuddy(m_details);

    auto* ok = new QPushButton(Str(Ids::ButtonOk), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_detailsButton, &QPushButton::clicked, this, &CServerMessageDlg::ToggleDetails);

    // The grid places the children once; then it is dropped, so that cutting the dialog
    // at the divider leaves the parts below simply outside the window.
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_message, 0, 0, 2, 1);
    grid->addWidget(ok, 0, 1);
    grid->addWidget(m_detailsButton, 1, 1, Qt::AlignTop);
    grid->addWidget(m_divider, 2, 0, 1, 2);
    grid->addWidget(m_detailsLabel, 3, 0, 1, 2);
    grid->addWidget(m_details, 4, 0, 1, 2);
}

void CServerMessageDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Measuring happens on the first show only: it needs the grid, which is deleted below, so a
    // second pass would find no layout.
    if (!m_measured) {
        m_measured = true;
        m_fullSize = sizeHint();
        layout()->setGeometry(QRect(QPoint(0, 0), m_fullSize));
        // The collapsed window ends just above the divider. With the divider's top at 90, the
        // window is 90 high and shows rows 0 to 89.
        m_collapsedHeight = m_divider->geometry().top();
        // Deleting a layout leaves the widgets where it put them. Were it kept, shrinking the
        // window would make it rearrange the children instead of cutting them off.
        delete layout();
        ApplyLayout();
    }
}

void CServerMessageDlg::ToggleDetails() {
    m_expanded = !m_expanded;
    ApplyLayout();
}

void CServerMessageDlg::ApplyLayout() {
    m_detailsButton->setText(Str(m_expanded ? Ids::DetailsHide : Ids::DetailsShow));
    // Before the first show there are no sizes to use. An early ToggleDetails() still sets the
    // flag and the button text, and showEvent() then applies the size.
    if (!m_measured)
        return;
    const QSize size = m_expanded ? m_fullSize : QSize(m_fullSize.width(), m_collapsedHeight);
    setFixedSize(size);
    const QRect visible(QPoint(0, 0), size);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(child->geometry().intersects(visible));
}
