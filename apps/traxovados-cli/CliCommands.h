#pragma once
// The families of commands, each adding its commands to the program's list.

#include "CliCommand.h"

void AddListCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
void AddRunCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
void AddGraphCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
void AddDetailedGraphCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
void AddImportCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
void AddResultCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
void AddWizardCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands);
