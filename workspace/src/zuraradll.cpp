#include "zuraradll.h"

#include "window.h"

BASTRA_DEFINE_MODULE(ZURARADLL, "idelib")

std::string IdeString(unsigned id) { return ZURARADLL::Instance()->LoadString(id); }

// Registered in the order declared (one translation unit, so in order).
unsigned ZURARAMsg::DropObject = RegisterWindowMessage("ZURARA_DropObject");
unsigned ZURARAMsg::QueryDropObject = RegisterWindowMessage("ZURARA_QueryDropObject");
unsigned ZURARAMsg::DropCopyObject = RegisterWindowMessage("ZURARA_DropCopyObject");
unsigned ZURARAMsg::QueryDropCopyObject = RegisterWindowMessage("ZURARA_QueryDropCopyObject");
unsigned ZURARAMsg::GetToolbar = RegisterWindowMessage("ZURARA_GetToolbar");
unsigned ZURARAMsg::DisplayToolbar = RegisterWindowMessage("ZURARA_DisplayToolbar");
unsigned ZURARAMsg::Cascade = RegisterWindowMessage("ZURARA_Cascade");
unsigned ZURARAMsg::MoveLogo = RegisterWindowMessage("ZURARA_MoveLogo");
unsigned ZURARAMsg::UpdateMenu = RegisterWindowMessage("ZURARA_UpdateMenu");
unsigned ZURARAMsg::DoFocus = RegisterWindowMessage("ZURARA_DoFocus");
unsigned ZURARAMsg::GetCommandTarget = RegisterWindowMessage("ZURARA_GetCommandTarget");
