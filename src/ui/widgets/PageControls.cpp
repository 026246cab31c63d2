#include "ui/widgets/PageControls.h"

#include "model/Localization.h"
#include "ui/widgets/ListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace Quorvik {

namespace {

void Name(QWidget *Control, const char *ObjectName)
{
    if (ObjectName)
        Control->setObjectName(QString::fromLatin1(ObjectName));
}

} // namespace

QFont UiFont(double PointSize, bool Semibold)
{
    // The window is laid out in pixels for "Segoe UI". Where it is missing, the condensed face of
    // the fallback keeps the captions within the same widths.
    static const bool haveSegoe = QFontDatabase::hasFamily(QStringLiteral("Segoe UI"));
    QFont font;
    if (haveSegoe) {
        font.setFamilies(Semibold ? QStringList{QStringLiteral("Segoe UI Semibold"), QStringLiteral("Segoe UI")}
                                  : QStringList{QStringLiteral("Segoe UI")});
    } else {
        font.setFamilies(
            {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"), QStringLiteral("Liberation Sans")});
        font.setStretch(QFont::Condensed);
    }
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(PointSize);
    if (Semibold)
        font.setWeight(QFont::DemiBold);
    return font;
}

void SetTextColor(QWidget *Control, const QColor &Color)
{
    QPalette palette = Control->palette();
    palette.setColor(QPalette::WindowText, Color);
    palette.setColor(QPalette::Text, Color);
    palette.setColor(QPalette::ButtonText, Color);
    Control->setPalette(palette);
}

void SetBackgroundColor(QWidget *Control, const QColor &Color)
{
    QPalette palette = Control->palette();
    palette.setColor(QPalette::Window, Color);
    Control->setPalette(palette);
    Control->setAutoFillBackground(true);
}

QWidget *NewPanel(QWidget *Parent, const char *ObjectName, const QColor &Color)
{
    auto *panel = new QWidget(Parent);
    Name(panel, ObjectName);
    SetBackgroundColor(panel, Color);
    return panel;
}

QLabel *NewColorLabel(QWidget *Parent, const QString &Text, const QRect &Place, const QColor &Color,
                      const char *ObjectName)
{
    auto *label = new QLabel(Translate(Text), Parent);
    Name(label, ObjectName);
    label->setTextFormat(Qt::PlainText);
    SetTextColor(label, Color);
    QRect place = Place;
    if (place.height() <= 0)
        place.setHeight(label->sizeHint().height());
    label->setGeometry(place);
    return label;
}

QLabel *NewLabel(QWidget *Parent, const QString &Text, const QRect &Place, const char *ObjectName)
{
    return NewColorLabel(Parent, Text, Place, DimTextColor, ObjectName);
}

QLabel *NewHeading(QWidget *Parent, const QString &Text, const QRect &Place, double PointSize, const QColor &Color,
                   const char *ObjectName)
{
    auto *label = NewColorLabel(Parent, Text, Place, Color, ObjectName);
    label->setFont(UiFont(PointSize, true));
    return label;
}

void SetWordWrap(QLabel *Label)
{
    Label->setWordWrap(true);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QLabel *NewGroupLabel(QGroupBox *Group, const QString &Text, int Left, int Top, int Width)
{
    return NewLabel(Group, Text, QRect(Left, Top, Width, 18));
}

QGroupBox *NewGroupBox(QWidget *Parent, const char *ObjectName, const QString &Caption, const QRect &Place)
{
    auto *group = new QGroupBox(Translate(Caption), Parent);
    Name(group, ObjectName);
    // Only the caption: the edits inside keep the window-text colour of the system.
    QPalette palette = group->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    group->setPalette(palette);
    group->setGeometry(Place);
    return group;
}

QLineEdit *NewEdit(QWidget *Parent, const char *ObjectName, const QRect &Place)
{
    auto *edit = new QLineEdit(Parent);
    Name(edit, ObjectName);
    edit->setGeometry(Place);
    return edit;
}

QComboBox *NewDropDownList(QWidget *Parent, const char *ObjectName, const QStringList &Items, const QRect &Place)
{
    auto *combo = new QComboBox(Parent);
    Name(combo, ObjectName);
    for (const QString &item : Items)
        combo->addItem(Translate(item));
    if (!Items.isEmpty())
        combo->setCurrentIndex(0);
    combo->setGeometry(Place);
    return combo;
}

QComboBox *NewEditableCombo(QWidget *Parent, const char *ObjectName, const QStringList &Items, const QRect &Place)
{
    auto *combo = new QComboBox(Parent);
    Name(combo, ObjectName);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(Items);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    combo->setGeometry(Place);
    return combo;
}

QPushButton *NewButton(QWidget *Parent, const char *ObjectName, const QString &Caption, const QRect &Place)
{
    auto *button = new QPushButton(Translate(Caption), Parent);
    Name(button, ObjectName);
    button->setAutoDefault(false);
    button->setGeometry(Place);
    return button;
}

namespace {

void SetIndicatorColors(QAbstractButton *Button)
{
    // The caption is white on the dark page; the box or the dot keeps a dark mark on its light
    // face, so that the checked and the unchecked state always look different.
    QPalette palette = Button->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, DimTextColor);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(90, 90, 90));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(190, 190, 190));
    Button->setPalette(palette);
}

} // namespace

void FitLabelFont(QLabel *Label, double PointSize)
{
    QFont font = Label->font();
    const QString text = Label->text();
    for (double size = PointSize; size >= 9; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetrics metrics(font);
        const bool fits =
            Label->wordWrap()
                ? metrics.boundingRect(QRect(0, 0, Label->width(), 100000), Qt::TextWordWrap, text).height() <=
                      Label->height()
                : metrics.horizontalAdvance(text) <= Label->width();
        if (fits)
            break;
    }
    Label->setFont(font);
}

QCheckBox *NewCheckBox(QWidget *Parent, const char *ObjectName, const QString &Caption, const QRect &Place)
{
    auto *check = new QCheckBox(Translate(Caption), Parent);
    Name(check, ObjectName);
    SetIndicatorColors(check);
    check->setGeometry(Place);
    return check;
}

QRadioButton *NewRadioButton(QWidget *Parent, const char *ObjectName, const QString &Caption, const QRect &Place)
{
    auto *radio = new QRadioButton(Translate(Caption), Parent);
    Name(radio, ObjectName);
    SetIndicatorColors(radio);
    radio->setGeometry(Place);
    return radio;
}

QProgressBar *NewProgressBar(QWidget *Parent, const char *ObjectName, const QRect &Place)
{
    auto *bar = new QProgressBar(Parent);
    Name(bar, ObjectName);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setGeometry(Place);
    return bar;
}

TListView *NewListView(QWidget *Parent, const char *ObjectName, const QList<QPair<QString, int>> &Columns,
                       const QRect &Place)
{
    auto *list = new TListView(Parent);
    Name(list, ObjectName);
    QList<TListView::TColumn> columns;
    for (const auto &[caption, width] : Columns)
        columns.append({Translate(caption), width});
    list->SetColumns(columns);
    list->setGeometry(Place);
    return list;
}

TListView *NewListView(QWidget *Parent, const char *ObjectName, QAbstractItemModel *Model, const QRect &Place)
{
    auto *list = new TListView(Parent, Model);
    Name(list, ObjectName);
    list->setGeometry(Place);
    return list;
}

} // namespace Quorvik
