#include "WindowKit.h"

#include "NumberForm.h"
#include "NumberText.h"
#include "Settings.h"

#include "MenuBar.h"
#include "Pictures.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstdlib>

namespace Kit {

// ---------------------------------------------------------------- builder

QLabel* Controls::label(const QString& name) const { return qobject_cast<QLabel*>(widget(name)); }
QLineEdit* Controls::field(const QString& name) const { return qobject_cast<QLineEdit*>(widget(name)); }
QPushButton* Controls::button(const QString& name) const { return qobject_cast<QPushButton*>(widget(name)); }
QRadioButton* Controls::radio(const QString& name) const { return qobject_cast<QRadioButton*>(widget(name)); }
QTreeView* Controls::list(const QString& name) const { return qobject_cast<QTreeView*>(widget(name)); }

TextListModel* Controls::listModel(const QString& name) const
{
    QTreeView* view = list(name);
    return view ? qobject_cast<TextListModel*>(view->model()) : nullptr;
}

namespace {

// Draws the number texts of a list cell by the rule of showNumber for the
// cell's width, so that no number loses digits behind an ellipsis.
class NumberCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The option the cell is drawn with, as the view would prepare it.
    QStyleOptionViewItem cellOption(const QAbstractItemView* view, const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        option.fontMetrics = QFontMetrics(option.font);
        option.rect = view->visualRect(index);
        // A row scrolled out of sight is drawn as it would be in sight.
        if (option.rect.width() <= 0) {
            const QModelIndex top = view->indexAt(QPoint(1, 1));
            if (top.isValid())
                option.rect = view->visualRect(top.siblingAtColumn(index.column()));
            else if (const auto* tree = qobject_cast<const QTreeView*>(view))
                option.rect = QRect(tree->header()->sectionPosition(index.column()), 0,
                                    tree->header()->sectionSize(index.column()), tree->fontMetrics().height() + 4);
        }
        option.widget = view;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        initStyleOption(&option, index);
        return option;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideNone;
        bool isNumber = false;
        const double value = option->text.toDouble(&isNumber);
        if (!isNumber || !std::isfinite(value) || option->rect.width() <= 0)
            return;
        // The text is drawn inside the item's text rectangle less the
        // style's text margin on either side.
        const QWidget* widget = option->widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        // The whole cell's text room: the style's text rectangle follows the
        // text it holds now, not the room it has.
        QStyleOptionViewItem room = *option;
        room.text = QString(64, QLatin1Char('8'));
        const double width = std::min(style->subElementRect(QStyle::SE_ItemViewItemText, &room, widget).width(), option->rect.width()) - 2 * margin;
        // A row of numbers takes its column's one form; a row of text its own.
        const auto* model = qobject_cast<const TextListModel*>(index.model());
        const bool numberRow = model && !std::isnan(model->number(index.row(), index.column()));
        const double shown = numberRow ? model->number(index.row(), index.column()) : value;
        QFont font = option->font;
        for (int pt = font.pointSize(); ; --pt) {
            if (pt > 0)
                font.setPointSize(pt);
            // The column's form at the design size; a cell it leaves too wide
            // (a rare glyph) by the rule of a label.
            QString text = numberRow ? columnForm(*model, index.column(), QFontMetricsF(font), width).text(shown) : QString();
            if (text.isEmpty() || QFontMetricsF(font).horizontalAdvance(text) > width)
                text = fittedNumberText(value, QFontMetricsF(font), width);
            if (!text.isEmpty() || pt <= 6 || font.pointSize() <= 0) {
                if (!text.isEmpty())
                    option->text = text;
                option->font = font;
                option->fontMetrics = QFontMetrics(font);
                return;
            }
        }
    }
};

bool isContainer(Kind kind) { return kind == Kind::GroupBox || kind == Kind::Rectangle; }

QWidget* makeWidget(const Control& c, QWidget* parent)
{
    const QString text = QString::fromUtf8(c.text);
    switch (c.kind) {
    case Kind::Label: {
        auto* label = new QLabel(text, parent);
        label->setWordWrap(c.flags & MultiLine);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case Kind::TextField: {
        auto* field = new QLineEdit(text, parent);
        field->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFFF; color: #000000; border: 1px solid #7A7A7A; }"));
        return field;
    }
    case Kind::PushButton:
        return new QPushButton(text, parent);
    case Kind::RadioButton: {
        // Left auto-exclusive, so that assistive technologies announce it as a
        // radio button; the button group of its container keeps the choice.
        auto* radio = new QRadioButton(text, parent);
        radio->setChecked(c.flags & Checked);
        return radio;
    }
    case Kind::GroupBox:
        return new QGroupBox(text, parent);
    case Kind::Canvas: {
        auto* canvas = new QLabel(parent);
        canvas->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (const QPixmap* picture = Pictures::get(text))
            canvas->setPixmap(*picture);
        canvas->setAccessibleDescription(Pictures::description(text));
        return canvas;
    }
    case Kind::Line: {
        auto* line = new QWidget(parent);
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, QColor(c.colour ? c.colour : "#000000"));
        line->setPalette(palette);
        return line;
    }
    case Kind::Rectangle: {
        auto* frame = new QFrame(parent);
        frame->setStyleSheet(QStringLiteral("QFrame#%1 { border: %2px solid %3; background: %4; }")
                                 .arg(QString::fromUtf8(c.name))
                                 .arg(c.thickness)
                                 .arg(QString::fromUtf8(c.colour ? c.colour : "#000000"),
                                      QString::fromUtf8(c.fill ? c.fill : "#FFFFFF")));
        return frame;
    }
    case Kind::ListBox: {
        auto* view = new QTreeView(parent);
        auto* model = new TextListModel(2, view);
        view->setModel(model);
        view->setRootIsDecorated(false);
        view->setUniformRowHeights(true);
        view->setItemsExpandable(false);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);   // one row, a range, all
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->header()->setSectionResizeMode(QHeaderView::Stretch);   // two columns of half the width each
        view->setTextElideMode(Qt::ElideNone);
        view->setItemDelegate(new NumberCells(view));
        view->header()->setSectionsMovable(false);
        return view;
    }
    }
    return nullptr;
}

QRect lineGeometry(const Control& c)
{
    // A line of width or height 0 runs along that axis with its thickness.
    const int w = c.width > 0 ? c.width : c.thickness;
    const int h = c.height > 0 ? c.height : c.thickness;
    return {c.left, c.top, w, h};
}

// A field is named by the label beside it, as a screen reader announces it.
// A label that is the field's buddy lends it its current text, also after a
// handler changes the caption; Qt finds a buddy only among the field's
// siblings, so a label elsewhere gives its design text once.
void nameAfter(QWidget* field, QLabel* caption)
{
    caption->setBuddy(field);
    if (caption->parentWidget() != field->parentWidget())
        field->setAccessibleName(caption->text());
}

} // namespace

Controls build(QWidget* content, ControlTable table)
{
    Controls out;
    QHash<QString, QButtonGroup*> groups;
    // Containers first, so that their children can be placed inside them
    // whatever the order of the table.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Control& c : table) {
            if (isContainer(c.kind) != (pass == 0))
                continue;
            QWidget* parent = content;
            QPoint origin(0, 0);
            if (c.parent) {
                if (QWidget* container = out.widgets_.value(QString::fromUtf8(c.parent))) {
                    parent = container;
                    origin = container->pos();
                }
            }
            QWidget* w = makeWidget(c, parent);
            w->setObjectName(QString::fromUtf8(c.name));
            const QRect geometry = c.kind == Kind::Line ? lineGeometry(c) : QRect(c.left, c.top, c.width, c.height);
            w->setGeometry(geometry.translated(-origin));
            QFont font(QStringLiteral("Arial"));
            if (c.pt > 0)
                font.setPointSize(c.pt);
            font.setItalic(c.flags & Italic);
            font.setBold(false);
            w->setFont(font);
            if (c.colour && (c.kind == Kind::Label)) {
                QPalette palette = w->palette();
                palette.setColor(QPalette::WindowText, QColor(c.colour));
                w->setPalette(palette);
            }
            if (c.kind == Kind::PushButton && (c.flags & Default))
                static_cast<QPushButton*>(w)->setDefault(true);
            if (c.kind == Kind::RadioButton) {
                const QString key = QString::fromUtf8(c.parent ? c.parent : "");
                QButtonGroup*& group = groups[key];
                if (!group) {
                    group = new QButtonGroup(content);
                    group->setObjectName(QStringLiteral("group:") + key);
                    group->setExclusive(true);
                }
                group->addButton(static_cast<QRadioButton*>(w));
            }
            if (c.flags & Hidden)
                w->hide();
            out.widgets_.insert(w->objectName(), w);
        }
    }
    for (const Control& c : table) {
        QWidget* field = c.label ? out.widget(QString::fromUtf8(c.name)) : nullptr;
        QLabel* caption = c.label ? out.label(QString::fromUtf8(c.label)) : nullptr;
        if (field && caption)
            nameAfter(field, caption);
    }
    return out;
}

// ---------------------------------------------------------------- windows

Window::Window(const WindowDesign& design, ControlTable table)
{
    setObjectName(QString::fromUtf8(design.objectName));
    // The title says when temperatures are on ITS-90 rather than the
    // equation's own scale.
    const QString title = QString::fromUtf8(design.title);
    auto showScale = [this, title] {
        setWindowTitle(settings().its90 ? title + QStringLiteral(" \u2014 temperatures on ITS-90") : title);
    };
    showScale();
    connect(settingsNotifier(), &SettingsNotifier::changed, this, showScale);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    MenuBar1::install(this);

    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("content"));
    content_->setAutoFillBackground(true);
    QPalette palette = content_->palette();
    palette.setColor(QPalette::Window, QColor("#FFFFFF"));
    palette.setColor(QPalette::WindowText, QColor("#000000"));
    content_->setPalette(palette);
    content_->setFixedSize(design.width, design.height);
    setCentralWidget(content_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    controls_ = build(content_, table);
}

void Window::allowHeightResize(int minimumHeight, int maximumHeight)
{
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    content_->setMinimumSize(content_->width(), minimumHeight);
    content_->setMaximumSize(content_->width(), maximumHeight);
    const int bar = menuBar() ? menuBar()->sizeHint().height() : 0;
    setMinimumSize(content_->width(), minimumHeight + bar);
    setMaximumSize(content_->width(), maximumHeight + bar);
}

void Window::setContentWidth(int width)
{
    content_->setFixedWidth(width);
}

void Window::centreOnScreen()
{
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
}

bool Window::event(QEvent* e)
{
    if (e->type() == QEvent::WindowDeactivate) {
        // A dialog of the window's own (the file dialog of a save, a message
        // box) has the focus only for a while: coming back from it is no new
        // activation, which would empty the window's lists.
        inOwnDialog_ = false;
        for (QWidget* w = QApplication::activeModalWidget(); w && !inOwnDialog_; w = w->parentWidget())
            inOwnDialog_ = w == this;
    }
    if (e->type() == QEvent::WindowActivate) {
        const bool handled = QMainWindow::event(e);
        if (!std::exchange(inOwnDialog_, false))
            Event_Activate();
        return handled;
    }
    return QMainWindow::event(e);
}

void Window::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        for (QPushButton* button : content_->findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
    }
    QMainWindow::keyPressEvent(e);
}

void deselectGroup(QRadioButton* member)
{
    QButtonGroup* group = member->group();
    if (!group) {
        member->setChecked(false);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

// ---------------------------------------------------------------- numbers

double readNumber(const QString& text)
{
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    if (!decimal.match(trimmed).hasMatch())
        return 0.0;
    const QByteArray bytes = trimmed.toLatin1();
    const double value = std::strtod(bytes.constData(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

double readNumber(const QLineEdit* field)
{
    return field ? readNumber(field->text()) : 0.0;
}

QString numberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool isResult(double value)
{
    return std::isfinite(value);
}

namespace {

bool accept(std::initializer_list<QLabel*> labels, bool result)
{
    // The label's own font and colours are kept while it shows "no result".
    static const char* const ownFont = "resultFont";
    static const char* const ownPalette = "resultPalette";
    for (QLabel* label : labels) {
        if (!label)
            continue;
        const bool showingNoResult = label->property(ownFont).isValid();
        if (result) {
            if (showingNoResult) {
                label->setFont(label->property(ownFont).value<QFont>());
                label->setPalette(label->property(ownPalette).value<QPalette>());
                label->setProperty(ownFont, QVariant());
                label->setProperty(ownPalette, QVariant());
            }
            continue;
        }
        if (!showingNoResult) {
            label->setProperty(ownFont, label->font());
            label->setProperty(ownPalette, label->palette());
        }
        setTextStyle(label, "#FF0000", 14);
        label->setText(NoResultText);
    }
    return result;
}

} // namespace

bool acceptResult(std::initializer_list<QLabel*> labels, std::initializer_list<double> values)
{
    return accept(labels, std::all_of(values.begin(), values.end(), isResult));
}

bool acceptResult(std::initializer_list<QLabel*> labels, Procedures::Status status)
{
    // Outside the equation's range the value is shown, extrapolated.
    return accept(labels, status == Procedures::Status::Ok || status == Procedures::Status::OutOfRange);
}

// ---------------------------------------------------------------- showing numbers

namespace {

// Smallest font a number steps down to; below it the text is clipped.
constexpr int SmallestPointSize = 6;
// Fewest significant digits a shortened number keeps.

// Properties by which a label remembers what showNumber put there.
constexpr const char* ShownTextKey = "kitShownText";     // the text as shown
constexpr const char* FullNumberKey = "kitFullNumber";   // the number's full text
constexpr const char* FullTextKey = "kitFullText";       // the whole text with the number in full
constexpr const char* DesignSizeKey = "kitDesignPt";     // the label's own point size
constexpr const char* SteppedSizeKey = "kitSteppedPt";   // the size showNumber stepped down to


// Keeps the tool tip of a label only while the label still shows the
// number the tip belongs to: a label emptied or given other text since has
// no tip.
class FullTextTip : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto* label = qobject_cast<QLabel*>(object);
            if (label && label->text() != label->property(ShownTextKey).toString())
                label->setToolTip(QString());
        }
        return false;
    }
};

FullTextTip* fullTextTip()
{
    static FullTextTip* tip = new FullTextTip(qApp);
    return tip;
}

} // namespace

int textWidth(const QLabel* label)
{
    const int indent = label->indent() > 0 ? label->indent() : 0;
    return label->contentsRect().width() - 2 * label->margin() - indent;
}

void showNumber(QLabel* label, double value, const QString& before, const QString& after)
{
    if (!label)
        return;
    QFont font = label->font();
    // A size this function stepped down to is not the label's own.
    int designSize = font.pointSize();
    const QVariant stepped = label->property(SteppedSizeKey);
    if (stepped.isValid() && stepped.toInt() == designSize)
        designSize = label->property(DesignSizeKey).toInt();

    const double width = textWidth(label);
    QString text;
    int size = designSize;
    for (;;) {
        if (size > 0)
            font.setPointSize(size);
        text = fittedNumberText(value, QFontMetricsF(font), width, before, after);
        if (!text.isEmpty() || size <= SmallestPointSize)
            break;
        --size;
    }
    if (text.isEmpty())   // not even the smallest font holds 4 digits: clipped
        text = before + QString::number(value, 'e', Procedures::FewestDigits - 1) + after;

    if (size > 0 && size != label->font().pointSize())
        label->setFont(font);
    if (size != designSize) {
        label->setProperty(DesignSizeKey, designSize);
        label->setProperty(SteppedSizeKey, size);
    } else {
        label->setProperty(SteppedSizeKey, QVariant());
    }

    const QString full = numberText(value);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setText(text);
    label->setToolTip(before + full + after);
    label->setProperty(ShownTextKey, text);
    label->setProperty(FullNumberKey, full);
    label->setProperty(FullTextKey, before + full + after);
    label->removeEventFilter(fullTextTip());
    label->installEventFilter(fullTextTip());
}

QString fullNumberText(const QLabel* label)
{
    if (!label)
        return {};
    const QString text = label->text();
    if (!text.isEmpty() && text == label->property(ShownTextKey).toString())
        return label->property(FullNumberKey).toString();
    return text;
}

QString fullText(const QLabel* label)
{
    if (!label)
        return {};
    const QString text = label->text();
    if (!text.isEmpty() && text == label->property(ShownTextKey).toString())
        return label->property(FullTextKey).toString();
    return text;
}

double shownNumber(const QLabel* label)
{
    return readNumber(fullNumberText(label));
}

void copyFullNumber(const QLabel* label)
{
    if (label)
        QGuiApplication::clipboard()->setText(fullNumberText(label));
}

void fitText(QLabel* label, int pointSize)
{
    if (!label)
        return;
    QFont font = label->font();
    font.setPointSize(pointSize);
    const double width = textWidth(label);
    while (font.pointSize() > SmallestPointSize && QFontMetricsF(font).horizontalAdvance(label->text()) > width)
        font.setPointSize(font.pointSize() - 1);
    label->setFont(font);
}

QString shownCellText(const QAbstractItemView* view, const QModelIndex& index, QFont* font)
{
    const auto* cells = view ? dynamic_cast<const NumberCells*>(view->itemDelegateForIndex(index)) : nullptr;
    if (!cells)
        return index.data().toString();
    const QStyleOptionViewItem option = cells->cellOption(view, index);
    if (font)
        *font = option.font;
    return option.text;
}

Procedures::TemperatureEntry readTemperature(const QLineEdit* field, const QRadioButton* celsius, const QRadioButton* kelvin)
{
    Procedures::TemperatureEntry t;
    if (celsius && celsius->isChecked())
        t = {readNumber(field), Procedures::TemperatureUnit::Celsius};
    if (kelvin && kelvin->isChecked())
        t = {readNumber(field), Procedures::TemperatureUnit::Kelvin};
    return t.onEquationScale(temperatureScale());
}

void convertTemperatureEntry(QLineEdit* field, bool toCelsius)
{
    if (!field)
        return;
    const QString text = field->text().trimmed();
    if (text.isEmpty() || readNumber(text) == 0.0)
        return;
    const double x = readNumber(text);
    field->setText(typedNumberText(toCelsius ? Procedures::KelvinToCelsius(x) : Procedures::CelsiusToKelvin(x)));
}

// Rounded to the digits typed beyond the point: 25 °C is 298.15 K, not
// 298.14999999999998.
QString typedNumberText(double converted)
{
    QString t = QString::fromStdString(Procedures::NumberText(converted, 15));
    if (t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

double shownTemperature(double T68)
{
    return Procedures::FromEquationScale(T68, temperatureScale());
}

double readKelvin(const QLineEdit* field, const QRadioButton* celsius, const QRadioButton* kelvin)
{
    return readTemperature(field, celsius, kelvin).kelvin();
}

void setTextStyle(QLabel* label, const char* colour, int pt)
{
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    label->setPalette(palette);
    QFont font = label->font();
    font.setPointSize(pt);
    label->setFont(font);
}

QString textColour(const QLabel* label)
{
    return label ? label->palette().color(QPalette::WindowText).name() : QString();
}

} // namespace Kit
