#pragma once
// Moving values between dialog controls and members (DDX_) and checking them
// (DDV_, when saving only, on the control exchanged last). A refused value
// shows its message box and ends the exchange through CDataExchange::Fail.

#include <cstdint>
#include <string>

#include "compat/win_types.h"

class CDataExchange;

void DDX_Text(CDataExchange* exchange, int id, int& value);
void DDX_Text(CDataExchange* exchange, int id, unsigned int& value);
void DDX_Text(CDataExchange* exchange, int id, float& value);
void DDX_Text(CDataExchange* exchange, int id, double& value);
void DDX_Text(CDataExchange* exchange, int id, std::string& value);
// A check box's state (0, 1, 2).
void DDX_Check(CDataExchange* exchange, int id, int& value);
// The index of the checked radio button of the group that starts at id; -1 for none.
void DDX_Radio(CDataExchange* exchange, int id, int& value);
void DDX_CBIndex(CDataExchange* exchange, int id, int& index);
void DDX_CBString(CDataExchange* exchange, int id, std::string& value);
void DDX_LBIndex(CDataExchange* exchange, int id, int& index);
void DDX_Slider(CDataExchange* exchange, int id, int& position);

void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum);
void DDV_MinMaxUInt(CDataExchange* exchange, unsigned int value, unsigned int minimum, unsigned int maximum);
void DDV_MinMaxFloat(CDataExchange* exchange, float value, float minimum, float maximum);
void DDV_MinMaxDouble(CDataExchange* exchange, double value, double minimum, double maximum);
void DDV_MaxChars(CDataExchange* exchange, const std::string& value, int count);
