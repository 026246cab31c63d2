#pragma once
// The HTML documents of the two PDF reports: the unification report of the standard search (every
// group with its standard box, its products and their packing diagrams) and the improvement report
// of the random search (the chosen standard box against the improved box for one group).
//
// Composing a document draws nothing: it names the diagram pictures it refers to, and the caller
// draws them into the working folder (ReportWriter.h). Lines end with CR LF.

#include "model/Models.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace Quorvik {

// One picture of a report: the picture file and the box and product drawn in it; or, for a box
// with pallet figures, its pallet (no product). Solid: the filled box or the loaded pallet in 3D
// rather than the flat diagram. PrintedWidthMm: how wide the document prints it, so that it is
// drawn fine enough for print (ReportWriter.h); 0 for the screen size of the diagrams.
struct TReportPicture
{
    QString FilePath;
    const TBoxResult *Box = nullptr;
    const TProductSnapshot *Product = nullptr;
    bool Pallet = false;
    bool Solid = false;
    double PrintedWidthMm = 0;
};

struct TReportDocument
{
    QString Html;
    std::vector<TReportPicture> Pictures;
};

// "&", "<", ">" and the double quote as entities, in that order; nothing else.
QString HtmlEscape(const QString &Text);
// "file:///" and the path with every "\" as "/" (the path's own leading "/" is not doubled).
QString LocalFileAddress(const QString &Path);

// The documents, with the pictures placed in WorkFolder and Created as the time of writing.
// Numbers follow the user's locale.
TReportDocument BuildStandardReportHtml(const TQuorvikSession &Session, const QString &WorkFolder,
                                        const QDateTime &Created);
// The session must hold both the selected standard result and the improved result.
TReportDocument BuildImprovementReportHtml(const TQuorvikSession &Session, const QString &WorkFolder,
                                           const QDateTime &Created);

} // namespace Quorvik
