#pragma once
// The families of commands, each adding its commands to the program's list.

#include "CliCommand.h"
#include "WizardTargetProject.h"

void AddListCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
void AddRunCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
void AddGraphCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
void AddDetailedGraphCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
void AddCopyCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
void AddImportCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
void AddResultCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
void AddWizardCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
std::unique_ptr<TCliCommand> CreateCheckDatabaseCommand(); // CheckDatabaseCommand.cpp
void AddVariationCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
void AddEnsembleCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
void AddFitCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);

// The soil exposure wizard ("wizard soil-exposure ...") and "check-tvf" (SoilExposureCommands.cpp).
QString SoilExposureWizardUsage();
int RunSoilExposureWizard(const TCliGlobalOptions &aOptions, TCliArguments &aArguments);
std::unique_ptr<TCliCommand> CreateCheckTvfCommand();

// "--project ID | --project-name TEXT" of the wizards: an existing project, or a new one named
// aDefaultName unless given (WizardCommands.cpp).
TWizardProjectChoice WizardProjectOptions(TCliArguments &aArguments, const QString &aDefaultName);
