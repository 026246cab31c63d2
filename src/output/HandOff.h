#pragma once
// Handing the chosen box to the four sibling programs: where they are looked for, the selected-box
// file each one reads and how it is started (detached, with the file's path as its one argument).
//
// The folder and executable names are settings of the section "SiblingPrograms" of settings.ini,
// each also given by an environment variable; a value lists "folder/executable" pairs separated by
// ";" (the last part of a pair is the executable, the rest its folder):
//   LoadCalculator (QUORVIK_LOAD_CALCULATOR), OrderCost (QUORVIK_ORDER_COST),
//   OrderCostLocal (QUORVIK_ORDER_COST_LOCAL, one pair directly under the per-user folder),
//   TechCard (QUORVIK_TECH_CARD), PalletLoading (QUORVIK_PALLET_LOADING, one pair directly under
//   the per-user folder), PalletLoadingSettings (QUORVIK_PALLET_LOADING_SETTINGS, the settings
//   file beside that executable) and PalletLoadingName (QUORVIK_PALLET_LOADING_NAME, the name
//   looked for in it).

#include "model/Json.h"
#include "model/Models.h"

#include <QString>
#include <QStringList>

namespace Quorvik {

// The kinds of the three buttons that hand the box to a program, as their tag says.
enum ESiblingProgramKind { spLoadCalculator = 0, spOrderCost = 1, spTechCard = 2 };

// The per-user folder the programs are installed under ($LOCALAPPDATA, else $XDG_DATA_HOME,
// else ~/.local/share), without the program's own "Velinor/Quorvik".
QString UserLocalFolder();
// The user name handed to the tech card: USERNAME, else USER.
QString SystemUserName();

// Up to four full paths of Executable in FolderName: under the per-user folder's "Programs", then
// under the folders of ProgramW6432, PROGRAMFILES and PROGRAMFILES(X86); empty variables are skipped.
void AddProgramCandidates(const QString &FolderName, const QString &ExecutableName, QStringList &Candidates);
// Every candidate of a kind, in the order they are tried.
QStringList SiblingProgramCandidates(int Kind);
// The first candidate that exists as a file; false and an empty path when there is none.
bool LocateSiblingProgram(int Kind, QString &ExecutablePath);
// The pallet-loading program is available when its executable and settings file exist and the
// settings name the program and switch "startup_json" on. The executable's path is given in any case.
bool LocatePalletLoadingProgram(QString &ExecutablePath);

// The selected-box object of a kind (the tech card's with its own members).
TJsonValue SelectedBoxJson(int Kind, const TQuorvikSession &Session, const TBoxResult &Box, const QString &UserName);
// DataFolder/integrations/selected-box-<kind>.json; DataFolder is the automatic save's folder.
QString SelectedBoxFilePath(const QString &DataFolder, int Kind);
// Writes the object as compact JSON, UTF-8 without byte-order mark, creating the folder.
void WriteSelectedBoxFile(const QString &Path, const TJsonValue &Object);

// The pallet-loading object: "source", "box", "settings" and, when the standard parameters name a
// pallet with a usable height, "pallet".
TJsonValue PalletLoadingJson(const TQuorvikSession &Session, const TBoxResult &Box);
// selected-box.json in the per-user data folder.
QString PalletLoadingFilePath();
// Writes the object as compact JSON after a UTF-8 byte-order mark, creating the folder.
void WritePalletLoadingFile(const QString &Path, const TJsonValue &Object);

// Starts the program detached in its own folder with the file's path as its argument. Like the
// shell's "open", the result is above 32 on success; 2 when the program is missing, 5 when it
// may not be run, 0 for any other failure.
int StartSiblingProgram(const QString &ExecutablePath, const QString &FilePath);

} // namespace Quorvik
