/*
 * Turns arrow clicks and the buddy's Up and Down keys into single steps of a bounded position.
 * Both go through Step(), the one place that emits Stepped; SetRange() and SetPosition() change
 * the position silently, so a listener may call them without setting off another step.
 */
#include "app/dialogs/UpDown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QToolButton* makeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // While an arrow is held down it keeps emitting clicked, so the number goes on stepping.
    button->setAutoRepeat(true);
    // The buddy edit keeps the focus; the arrows are for the mouse (keys step the edit).
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(18);
    return button;
}

} // namespace

CUpDown::CUpDown(QWidget* parent)
    : QWidget(parent), m_up(makeArrow(Qt::UpArrow, this)), m_down(makeArrow(Qt::DownArrow, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    // Keys step the buddy, but a screen reader's pointer finds the arrows too.
    m_up->setAccessibleName(tr("Up"));
    m_down->setAccessibleName(tr("Down"));
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CUpDown::SetRange(int lowest, int highest) {
    // The bounds may come in either order: SetRange(60, 1) gives 1 to 60. A position outside the
    // new range moves to its nearer end.
    m_lowest = std::min(lowest, highest);
    m_highest = std::max(lowest, highest);
    m_position = std::clamp(m_position, m_lowest, m_highest);
}

void CUpDown::SetPosition(int position) {
    m_position = std::clamp(position, m_lowest, m_highest);
}

void CUpDown::SetBuddy(QLineEdit* buddy) {
    // The previous buddy must still exist here, as it is used to take the filter off. Passing null
    // just detaches it.
    if (m_buddy != nullptr)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy != nullptr)
        m_buddy->installEventFilter(this);
}

void CUpDown::Step(int delta) {
    const int next = std::clamp(m_position + delta, m_lowest, m_highest);
    // At the end of the range nothing is emitted: with a highest of 100, a step up from 100 clamps
    // back to 100 and stops here.
    if (next == m_position)
        return;
    m_position = next;
    emit Stepped(m_position);
}

bool CUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // The key is consumed even when the position is at its limit, so the edit does not see
            // it. While this widget is disabled, the keys pass on to the edit.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
