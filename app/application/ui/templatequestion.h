// Makes saving a document as a template ask the user for the template's
// description and picture through the "Save Template" dialog.
#pragma once

void InstallTemplateQuestion();
