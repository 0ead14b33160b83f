#include "app/frame/MyPreviewView.h"

#include "app/commands/CoverPrintJob.h"
#include "ui_MyPreviewView.h"

#include <QGraphicsView>
#include <QKeySequence>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QShortcut>
#include <QVBoxLayout>

CMyPreviewView::CMyPreviewView(std::unique_ptr<CCoverPrintJob> job,
                               std::unique_ptr<QPrinter> printer, int pages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CMyPreviewView>()), m_job(std::move(job)),
      m_printer(std::move(printer)) {
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    m_ui->id58116->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    m_ui->id58117->setIcon(QIcon::fromTheme(QStringLiteral("zoom-in")));
    m_ui->id58118->setIcon(QIcon::fromTheme(QStringLiteral("zoom-out")));
    // The standard keys come beside the buttons' underlined letters: a button's own
    // shortcut is its mnemonic, which setting another one would replace.
    const std::pair<QKeySequence::StandardKey, QPushButton*> keys[] = {
        {QKeySequence::Print, m_ui->id58116},
        {QKeySequence::ZoomIn, m_ui->id58117},
        {QKeySequence::ZoomOut, m_ui->id58118},
    };
    for (const auto& [key, button] : keys)
        new QShortcut(key, this, button, &QAbstractButton::animateClick);

    m_preview = new QPrintPreviewWidget(m_printer.get(), m_ui->pageArea);
    auto* layout = new QVBoxLayout(m_ui->pageArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    m_preview->setViewMode(pages == 2 ? QPrintPreviewWidget::FacingPagesView
                                      : QPrintPreviewWidget::SinglePageView);
    m_preview->setZoomMode(QPrintPreviewWidget::FitInView);
    // The pages are shown by a view inside Qt's preview widget, which has no name of its own.
    if (auto* shown = m_preview->findChild<QGraphicsView*>())
        shown->setAccessibleName(windowTitle());
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* target) { m_job->PrintPage(*target); });
    connect(m_ui->id58116, &QPushButton::clicked, this, &CMyPreviewView::PrintRequested);
    connect(m_ui->id58117, &QPushButton::clicked, m_preview, [this] { m_preview->zoomIn(); });
    connect(m_ui->id58118, &QPushButton::clicked, m_preview, [this] { m_preview->zoomOut(); });
    connect(m_ui->id58112, &QPushButton::clicked, this, &QDialog::close);
    resize(720, 900);
}

CMyPreviewView::~CMyPreviewView() {
    delete m_preview; // it paints through the printer and the job, which go next
}
