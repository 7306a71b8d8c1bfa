#include "main_window/touch_layout.h"

#include "Hemibtn/hemisphere_button.h"
#include "main_window/result_fields.h"
#include "main_window/touch_placement.h"
#include "model/chart.h"
#include "toolkit/forms/fixed_window_state.h"
#include "toolkit/look/touch_style.h"
#include "ui_Form1.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace Qt::StringLiterals;

using namespace TouchPlacement;

namespace {

constexpr int ChartWidth = 400;
constexpr int ChartHeight = 98;
constexpr int ChartBaseline = 95;
constexpr int Margin = 6;
// Around the whole: the four tabs need all of a 320 pixels wide phone.
constexpr int SheetMargin = 4;
// The stepper's halves, one above the other, each a target.
QSize stepperSize()
{
    return {touchTarget(), 2 * touchTarget()};
}
// The round buttons a little larger than a target, where a target is not larger still.
QSize commandButtonSize()
{
    const int side = std::max(48, touchTarget());
    return {side, side};
}

std::function<QMargins()> &safeArea()
{
    static std::function<QMargins()> area;
    return area;
}

QWidget *control(QWidget &form, QStringView name)
{
    // A name of the tables that is no control of Form1.ui is a mistake of the tables, found by
    // every start of the touch form.
    auto *widget = form.findChild<QWidget *>(name.toString());
    if (!widget)
        qFatal("The touch layout names %s, which Form1.ui does not have",
               qPrintable(name.toString()));
    return widget;
}

QGridLayout *placeGrid(QWidget &form, QWidget *parent, const Grid &grid)
{
    auto *layout = new QGridLayout(parent);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(Margin);
    for (const Cell &cell : grid.cells) {
        QWidget *widget = nullptr;
        if (cell.names.size() == 1) {
            widget = control(form, *cell.names.begin());
        } else {
            widget = new QWidget(parent);
            auto *row = new QHBoxLayout(widget);
            row->setContentsMargins(0, 0, 0, 0);
            for (QStringView name : cell.names)
                row->addWidget(control(form, name));
            row->addStretch();
        }
        layout->addWidget(widget, cell.row, cell.column, 1, cell.columnSpan, cell.alignment);
    }
    return layout;
}

// Every text of the form in the touch form's font, bold where it was bold; the round buttons
// keep their own faces.
void enlargeTexts(QWidget &form)
{
    QList<QWidget *> widgets = form.findChildren<QWidget *>();
    widgets.prepend(&form);
    for (QWidget *widget : widgets) {
        if (qobject_cast<THemisphereButton *>(widget) || !widget->testAttribute(Qt::WA_SetFont))
            continue;
        widget->setFont(touchFont(widget->font().bold()));
    }
}

// A group box's caption stands on its frame's top line: the layout starts below it.
void clearCaption(QWidget *box)
{
    if (QLayout *layout = box->layout())
        layout->setContentsMargins(Margin, box->fontMetrics().height() + 2, Margin, Margin);
}

} // namespace

TouchLayout::TouchLayout(Ui::Form1 &ui, QWidget &form) : QObject(&form), m_ui(ui), m_form(form)
{
    // The report copies the result fields as the desktop's fields wrap them.
    for (TMemo *memo : {ui.Memo1, ui.Memo2, ui.Memo3, ui.Memo4, ui.Memo5})
        memo->KeepReportWrap();

    releaseFixedWindow(&form);
    form.setMinimumSize(0, 0);
    form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    enlargeTexts(form);

    for (const auto &[page, boxes] : Pages) {
        auto *column = new QVBoxLayout(control(form, page));
        column->setContentsMargins(Margin, Margin, Margin, Margin);
        for (QStringView box : boxes)
            column->addWidget(control(form, box));
        column->addStretch();
    }
    for (const Grid *grid : {&QuickPage, &FinePage})
        placeGrid(form, control(form, grid->parent), *grid);
    for (const Grid &grid : GroupBoxes)
        placeGrid(form, control(form, grid.parent), grid);
    for (const QStringView box :
         {u"GroupBox1", u"GroupBox7", u"GroupBox3", u"GroupBox6", u"GroupBox2", u"GroupBox5"})
        clearCaption(control(form, box));
    // Below its caption the radio group shares its height among its items, a target each.
    ui.RadioGroup1->setMinimumHeight(ui.RadioGroup1->fontMetrics().height() + 6 +
                                     int(ui.RadioGroup1->Items().size()) * touchTarget());

    for (TUpDown *stepper : form.findChildren<TUpDown *>())
        stepper->setFixedSize(stepperSize());
    for (QLineEdit *litres : {ui.Edit2, ui.Edit4, ui.Edit6, ui.Edit8, ui.Edit10, ui.Edit12})
        litres->setMinimumWidth(60);
    ui.TrackBar1->setMinimumHeight(touchTarget() + 12);
    ui.ComboBox2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The page control as high as the page shown, not as the highest page.
    const auto fitPage = [this] {
        for (int i = 0; i < m_ui.PageControl1->count(); ++i) {
            const auto policy = i == m_ui.PageControl1->currentIndex() ? QSizePolicy::Preferred
                                                                       : QSizePolicy::Ignored;
            m_ui.PageControl1->widget(i)->setSizePolicy(policy, policy);
        }
        m_ui.PageControl1->updateGeometry();
    };
    connect(ui.PageControl1, &QTabWidget::currentChanged, this, fitPage);
    fitPage();

    QTabBar *tabs = ui.PageControl1->tabBar();
    tabs->setExpanding(true);
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
    for (int i = 0; i < ui.PageControl1->count(); ++i)
        m_tabTexts.append(ui.PageControl1->tabText(i));

    placeGrid(form, ui.Bevel1, Results);
    ui.Bevel1->layout()->setSizeConstraint(QLayout::SetMinimumSize);
    for (const ResultField &field : ResultFields)
        (ui.*field.Memo)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ui.Memo1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (TMemo *memo : {ui.Memo1, ui.Memo2, ui.Memo3, ui.Memo4, ui.Memo5}) {
        connect(memo, &QPlainTextEdit::textChanged, this, [this] { fitResultFields(); });
        memo->installEventFilter(this);
        memo->viewport()->installEventFilter(this);
    }

    m_chart = new QWidget;
    for (QWidget *widget :
         std::initializer_list<QWidget *>{ui.Bevel2, ui.PaintBox1, ui.StaticText5, ui.StaticText6})
        widget->setParent(m_chart);
    for (const AxisLabel &label : AxisLabels)
        control(form, label.name)->setParent(m_chart);

    auto *commands = new QWidget;
    auto *commandRow = new QHBoxLayout(commands);
    commandRow->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QWidget;
    placeGrid(form, buttons, Commands);
    commandRow->addWidget(buttons, 1, Qt::AlignTop);
    commandRow->addWidget(ui.Panel1, 0, Qt::AlignTop);
    for (THemisphereButton *button :
         {ui.HemisphereButton1, ui.HemisphereButton2, ui.HemisphereButton3, ui.HemisphereButton4})
        button->setFixedSize(commandButtonSize());
    for (QLabel *caption : {ui.Label14, ui.Label23, ui.Label24, ui.Label25}) {
        // The caption runs the command too: a target as high as its button, as wide as the row.
        caption->setMinimumHeight(commandButtonSize().height());
        caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    ui.Panel1->setFixedSize(ui.Panel1->size());

    auto *header = new QWidget;
    placeGrid(form, header, Header);
    ui.Memo2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *inputs = new QWidget;
    auto *inputColumn = new QVBoxLayout(inputs);
    inputColumn->setContentsMargins(0, 0, 0, 0);
    // As high as its page, the column's room to spare below it.
    ui.PageControl1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    inputColumn->addWidget(ui.PageControl1);
    inputColumn->addStretch();
    auto *outputs = new QWidget;
    auto *outputColumn = new QVBoxLayout(outputs);
    outputColumn->setContentsMargins(0, 0, 0, 0);
    outputColumn->addWidget(ui.Bevel1);
    outputColumn->addWidget(m_chart);
    outputColumn->addWidget(commands);
    outputColumn->addStretch();

    auto *sheet = new QWidget;
    m_columns = new QBoxLayout(QBoxLayout::TopToBottom, sheet);
    m_columns->setContentsMargins(SheetMargin, SheetMargin, SheetMargin, SheetMargin);
    m_columns->setSpacing(Margin);
    // Grows the sheet at once when a field or a page grows, rather than squeezing what it holds.
    m_columns->setSizeConstraint(QLayout::SetMinimumSize);
    m_columns->addWidget(inputs, 1);
    m_columns->addWidget(outputs, 1);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(u"TouchScrollArea"_s);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes from field to field; the scrolling part follows the focus.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // No scroll bars, as on a phone: a finger drags, a mouse has its wheel, and a field that takes
    // the focus is brought into view. The column keeps the whole width of the screen.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(sheet);
    m_scroll->setBackgroundRole(QPalette::Window);
    m_scroll->viewport()->setBackgroundRole(QPalette::Window);
    sheet->setBackgroundRole(QPalette::Window);
    // A finger's drag scrolls; a mouse has the scroll bar and its wheel.
    QScroller::grabGesture(m_scroll->viewport(), QScroller::TouchGesture);
    // A field that takes the focus (by Tab, by a tap) is scrolled into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && m_scroll->widget()->isAncestorOf(now))
            m_scroll->ensureWidgetVisible(now, Margin, Margin);
    });

    auto *window = new QVBoxLayout(&form);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(header);
    window->addWidget(m_scroll, 1);
    window->addWidget(ui.StatusBar1);

    // The order of the keyboard follows the screen: the maximum, the page, the other results.
    // The pages' fields keep the desktop's order among themselves, as the chain holds it from
    // the tabs on.
    QList<QWidget *> chain{ui.Memo2, tabs};
    for (QWidget *widget = tabs->nextInFocusChain(); widget != tabs;
         widget = widget->nextInFocusChain()) {
        if (ui.PageControl1->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus))
            chain.append(widget);
    }
    chain << ui.Memo3 << ui.Memo4 << ui.Memo5 << ui.Memo1;
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);

    form.installEventFilter(this);
    arrange();
}

// The gesture's recognizer, registered for the scrolling part, is the application's until given
// back.
TouchLayout::~TouchLayout()
{
    if (m_scroll)
        QScroller::ungrabGesture(m_scroll->viewport());
}

bool TouchLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && m_scroll) {
        // A result field, as high as its lines, has nothing to scroll: a mouse's wheel over it
        // scrolls the sheet, as anywhere else.
        auto *field =
            qobject_cast<QAbstractScrollArea *>(static_cast<QWidget *>(watched)->parentWidget());
        if (field && field->verticalScrollBar()->maximum() == 0) {
            QCoreApplication::sendEvent(m_scroll->verticalScrollBar(), event);
            return true;
        }
        return false;
    }
    if (watched == &m_form && event->type() == QEvent::Resize)
        arrange();
    else if (qobject_cast<TMemo *>(watched) && event->type() == QEvent::Resize)
        fitResultFields();
    return false;
}

void TouchLayout::setSafeArea(std::function<QMargins()> area)
{
    safeArea() = std::move(area);
}

void TouchLayout::arrange()
{
    const QMargins safe = safeArea() ? safeArea()() : QMargins();
    m_form.layout()->setContentsMargins(safe);
    const int width = m_form.width() - safe.left() - safe.right();
    const bool twoColumns = width > OneColumnUpTo;
    m_columns->setDirection(twoColumns ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The width a column gets: the window's, less the margins.
    const int sheetWidth = width;
    const int columnWidth =
        twoColumns ? (sheetWidth - 2 * SheetMargin - Margin) / 2 : sheetWidth - 2 * SheetMargin;
    // The status bar's panels side by side where there is room for the longest hint, one below
    // the other where not.
    if (twoColumns) {
        m_ui.StatusBar1->SetStacked(false);
        const QString notice = m_ui.StatusBar1->PanelText(0);
        const int first = m_ui.StatusBar1->fontMetrics().horizontalAdvance(notice) + 12;
        m_ui.StatusBar1->SetPanelWidths({qMax(first, width / 3), 0});
        m_ui.StatusBar1->setFixedHeight(m_ui.StatusBar1->fontMetrics().height() + 8);
    } else {
        m_ui.StatusBar1->setMinimumHeight(0);
        m_ui.StatusBar1->setMaximumHeight(QWIDGETSIZE_MAX);
        m_ui.StatusBar1->SetStacked(true);
    }
    placeTabs(columnWidth);
    placeChart(columnWidth);
    fitResultFields();
}

// The tabs share the column; where their one-line texts do not fit, the hyphenated ones break
// after the hyphen.
void TouchLayout::placeTabs(int width)
{
    QTabBar *tabs = m_ui.PageControl1->tabBar();
    int oneLine = 0;
    for (const QString &text : m_tabTexts) {
        oneLine += tabs->fontMetrics().horizontalAdvance(text) +
                   2 * tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
    }
    const bool broken = oneLine > width - 8;
    for (int i = 0; i < m_tabTexts.size(); ++i) {
        QString text = m_tabTexts[i];
        if (broken)
            text.replace(u"-"_s, u"-\n"_s);
        if (m_ui.PageControl1->tabText(i) != text)
            m_ui.PageControl1->setTabText(i, text);
    }
}

// The chart at as many whole device pixels per pixel as the column holds (at most two window
// pixels), its labels around it.
void TouchLayout::placeChart(int width)
{
    int labelWidth = 0;
    for (const AxisLabel &label : AxisLabels) {
        auto *text = static_cast<QLabel *>(control(m_form, label.name));
        text->adjustSize();
        if (label.perMille >= 0)
            labelWidth = qMax(labelWidth, text->width());
    }
    m_ui.StaticText5->adjustSize();
    m_ui.StaticText6->adjustSize();
    const int lineHeight = m_ui.StaticText5->height();
    const int lastLabel = m_ui.StaticText12->width() / 2 + 1;
    const int room = qMax(1, width - labelWidth - 4 - lastLabel - 2 * Margin);
    const qreal ratio = m_form.devicePixelRatioF();
    const int devicePixels = qMin(int(std::floor(room * ratio / ChartWidth)), int(2 * ratio));
    QSize shown;
    if (devicePixels >= 1) {
        const qreal scale = devicePixels / ratio;
        shown = QSize(int(std::ceil(ChartWidth * scale)), int(std::ceil(ChartHeight * scale)));
    } else {
        shown = QSize(room, room * ChartHeight / ChartWidth);
    }
    const qreal scale = qreal(shown.width()) / ChartWidth;
    m_ui.PaintBox1->SetCanvasSize({ChartWidth, ChartHeight}, qMax(0, devicePixels));

    const int left = Margin + labelWidth + 4;
    const int top = lineHeight + 2;
    m_ui.PaintBox1->setGeometry(left, top, shown.width(), shown.height());
    m_ui.Bevel2->setGeometry(left - 1, top - 1, shown.width() + 2, shown.height() + 1);
    m_ui.StaticText5->move(Margin, 0);
    // Per-mille labels as close as one above another can stand: every second one where the
    // rows lie closer than the digits are high.
    const bool everyLevel = 19 * scale >= m_ui.StaticText17->height() - 2;
    int below = top + shown.height() + 1;
    for (const AxisLabel &label : AxisLabels) {
        QWidget *text = control(m_form, label.name);
        if (label.perMille >= 0) {
            const int row = ChartBaseline - PerMilleToY(label.perMille);
            text->move(left - 4 - text->width(), top + int(row * scale) - text->height() / 2);
            const bool odd = int(label.perMille) % 2 == 1;
            text->setVisible(everyLevel || odd || label.perMille == 0);
        } else {
            const int column = HourToX(label.hours);
            text->move(left + int(column * scale) - text->width() / 2, below);
        }
    }
    below += m_ui.StaticText8->height();
    m_ui.StaticText6->move(left + shown.width() - m_ui.StaticText6->width(), below);
    m_chart->setFixedSize(qMin(width, left + shown.width() + lastLabel + Margin),
                          below + m_ui.StaticText6->height() + Margin);
}

// Each result field as high as its lines, as this column wraps them.
void TouchLayout::fitResultFields()
{
    for (TMemo *memo : {m_ui.Memo1, m_ui.Memo2, m_ui.Memo3, m_ui.Memo4, m_ui.Memo5}) {
        const int lines = qMax(1, int(memo->DisplayLines().size()));
        const int height = lines * memo->fontMetrics().lineSpacing() +
                           2 * int(memo->document()->documentMargin()) + 2;
        if (memo->height() != height || memo->minimumHeight() != height)
            memo->setFixedHeight(height);
    }
}
