#pragma once
// The wizard window started as the program starts it, in a per-user data folder of its own (a
// temporary LOCALAPPDATA), with the interface language Russian. Message boxes and file dialogs
// are answered by the test: every message is recorded, questions get FAnswer, the file dialogs
// FFileAnswer.

#include "model/Localization.h"
#include "model/Models.h"
#include "model/ProjectIO.h"
#include "support/TestSupport.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/wizard/MainForm.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace QuorvikUiTest {

using namespace Quorvik;

struct TRecordedMessage
{
    EMessageKind Kind;
    QString Text;
};

class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FRoot.isValid());
        // Numbers are typed and shown as under Russian settings: "12,5".
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        FEnvironment.Set("LOCALAPPDATA", FRoot.filePath(QStringLiteral("local")));
        FEnvironment.Set("QUORVIK_LEGACY_DB", QString());
        UnloadLanguage();
        ASSERT_TRUE(SaveLanguageChoice(QStringLiteral("Russian.lng")));
        SetMessageBoxHook([this](EMessageKind Kind, const QString &Text) {
            FMessages.push_back({Kind, Text});
            return FAnswer;
        });
        SetFileDialogHook([this](bool, const QString &) { return FFileAnswer; });
    }

    void TearDown() override
    {
        FWindow.reset();
        SetMessageBoxHook({});
        SetFileDialogHook({});
        UnloadLanguage();
        QLocale::setDefault(FPreviousLocale);
    }

    // Starts the program again: the previous window closes first (writing its automatic save).
    TMainForm &Start()
    {
        if (FWindow)
            FWindow->close();
        FWindow.reset();
        FWindow = std::make_unique<TMainForm>();
        return *FWindow;
    }

    TMainForm &Window() { return *FWindow; }
    TQuorvikSession &Session() { return FWindow->Session(); }

    template <typename T> T *Control(const char *Name)
    {
        T *control = FWindow->findChild<T *>(QString::fromLatin1(Name));
        EXPECT_NE(control, nullptr) << Name;
        return control;
    }

    // The per-user data folder of the program.
    QString DataFolder() const { return FRoot.filePath(QStringLiteral("local/Velinor/Quorvik")); }
    QString AutosaveFile() const { return DataFolder() + QStringLiteral("/last-session.quorvik.json"); }
    QString MarkerFile() const { return DataFolder() + QStringLiteral("/merolt-settings-imported-v1.txt"); }
    QString TempPath(const QString &Name) const { return FRoot.filePath(Name); }

    // Shows the step the way the wizard does after a step change.
    void GoToStep(TQuorvikWizardStep Step)
    {
        Session().SetCurrentStep(Step);
        FWindow->ShowCurrentStep();
    }

    // The session as a project file writes it, without the time of writing.
    QByteArray SessionBytes()
    {
        const QByteArray bytes = ProjectFileBytes(Session());
        return bytes.mid(bytes.indexOf("\"session\""));
    }

    // The texts of the recorded messages of one kind, and forgetting them.
    QStringList Messages(EMessageKind Kind) const
    {
        QStringList texts;
        for (const TRecordedMessage &message : FMessages)
            if (message.Kind == Kind)
                texts << message.Text;
        return texts;
    }
    void ForgetMessages() { FMessages.clear(); }

    QLocale FPreviousLocale;
    QTemporaryDir FRoot;
    QuorvikTest::TEnvironmentGuard FEnvironment;
    std::unique_ptr<TMainForm> FWindow;
    std::vector<TRecordedMessage> FMessages;
    bool FAnswer = true;
    QString FFileAnswer;
};

// A product that stands in a box of a few centimetres and more.
inline std::unique_ptr<TProductSnapshot> SmallBottle(int Id)
{
    auto product = std::make_unique<TProductSnapshot>();
    product->Id = Id;
    product->Code = QString::number(Id);
    product->Name = QStringLiteral("Флакон %1").arg(Id);
    product->ProductType = 2;
    product->Quantity = 1;
    product->LengthMm = 50;
    product->WidthMm = 40;
    product->HeightMm = 100;
    product->WeightGram = 120;
    product->AllowBottom = true;
    product->Multiplicity = 1;
    product->ImportanceWeight = 1;
    return product;
}

// A standard result for the given products in a box of the given size.
inline std::unique_ptr<TBoxResult> GroupResult(const QString &Id, double Length, double Width, double Height,
                                               const QString &ProductIds)
{
    auto result = std::make_unique<TBoxResult>();
    result->Id = Id;
    result->StandardId = Id.section(QLatin1Char('-'), 0, 0);
    result->StandardName = QStringLiteral("ГОСТ %1").arg(Id);
    result->LengthMm = Length;
    result->WidthMm = Width;
    result->HeightMm = Height;
    result->ItemCount = 10;
    result->Cost = 5;
    result->GroupCriterion = 0.5;
    result->IndividualCriterion = 0.5;
    result->LayoutSnapshotJson =
        QStringLiteral("{\"method\":\"MEROLT grouping\",\"productIds\":\"%1\"}").arg(ProductIds);
    return result;
}

} // namespace QuorvikUiTest
