#pragma once
// The controls of a group box, row by row. At the width the group was made for every control keeps
// its place. Where the group is narrower, a control that may be narrower is narrowed first, down to
// its least width (a label or a check box to its text); a field that still does not fit (the
// controls that stand together, such as a label over its edit box) moves to a line of its own
// under the fields before it, from the left edge, and the rows under it move down.

#include <QObject>
#include <QRect>
#include <initializer_list>
#include <vector>

class QGroupBox;
class QWidget;

namespace Quorvik {

// Belongs to its group box (a child object of it).
class TGroupRows : public QObject
{
    Q_OBJECT
public:
    explicit TGroupRows(QGroupBox *Group);

    // The next row: its fields from left to right, each the controls that stand together, in the
    // places they have now.
    void AddRow(std::initializer_list<std::initializer_list<QWidget *>> Fields);
    // A control that may be narrowed down to MinWidth (a list, a line of text). A label among them
    // breaks its text into lines and grows in height.
    void AllowNarrowing(QWidget *Control, int MinWidth);

    // Places the group at (Left, Top), Width wide, and its controls; the group grows in height by
    // the lines its fields moved to and its texts broke into.
    void Arrange(int Left, int Top, int Width);
    QGroupBox *Group() const { return FGroup; }

private:
    struct TControl
    {
        QWidget *Widget = nullptr;
        QRect Place; // as made
        bool Narrowing = false;
        int MinWidth = 0; // 0: the width of its text
    };
    using TField = std::vector<TControl>;
    struct TRow
    {
        std::vector<TField> Fields;
        int Top = 0;
        int Bottom = 0;
    };

    TControl *Find(QWidget *Control);
    int LeastWidth(const TControl &Control) const;

    QGroupBox *FGroup;
    int FMadeHeight;
    std::vector<TRow> FRows;
};

} // namespace Quorvik
