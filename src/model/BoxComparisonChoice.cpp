#include "BoxComparisonChoice.h"

namespace Quorvik {

bool SameBoxResult(const TBoxResult &Left, const TBoxResult &Right)
{
    return Left.Id == Right.Id && Left.StandardName == Right.StandardName && Left.LengthMm == Right.LengthMm &&
           Left.WidthMm == Right.WidthMm && Left.HeightMm == Right.HeightMm && Left.ItemCount == Right.ItemCount &&
           Left.GroupCriterion == Right.GroupCriterion;
}

int FindComparedBox(const TQuorvikSession &Session, const TBoxResult &Box)
{
    const auto &boxes = Session.ComparedBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (SameBoxResult(*boxes[i], Box))
            return int(i);
    return -1;
}

bool TickComparedBox(TQuorvikSession &Session, const TBoxResult &Box)
{
    if (FindComparedBox(Session, Box) >= 0)
        return true;
    if (int(Session.ComparedBoxes().size()) >= MaxComparedBoxes)
        return false;
    Session.ComparedBoxes().push_back(Box.Clone());
    Session.MarkModified();
    return true;
}

void UntickComparedBox(TQuorvikSession &Session, int Index)
{
    auto &boxes = Session.ComparedBoxes();
    if (Index < 0 || Index >= int(boxes.size()))
        return;
    boxes.erase(boxes.begin() + Index);
    const int kept = Session.KeptComparedBox();
    if (kept == Index)
        Session.SetKeptComparedBox(-1);
    else if (kept > Index)
        Session.SetKeptComparedBox(kept - 1);
    Session.MarkModified();
}

std::vector<const TBoxResult *> ComparedBoxList(const TQuorvikSession &Session)
{
    std::vector<const TBoxResult *> boxes;
    for (const auto &box : Session.ComparedBoxes())
        boxes.push_back(box.get());
    return boxes;
}

const TBoxResult *KeptComparedBox(const TQuorvikSession &Session)
{
    const int kept = Session.KeptComparedBox();
    const auto &boxes = Session.ComparedBoxes();
    return kept >= 0 && kept < int(boxes.size()) ? boxes[std::size_t(kept)].get() : nullptr;
}

const TBoxResult *FinalResultBox(const TQuorvikSession &Session)
{
    if (const TBoxResult *kept = KeptComparedBox(Session))
        return kept;
    const bool standard = Session.FinalResultKind().compare(QStringLiteral("standard"), Qt::CaseInsensitive) == 0;
    if (standard || !Session.ImprovedResult())
        return Session.SelectedStandardResult();
    return Session.ImprovedResult();
}

} // namespace Quorvik
