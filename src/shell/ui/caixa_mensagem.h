#pragma once

// Installs the application's message box (QMessageBox) behind the model code's seam.
void InstalarCaixaMensagemAplicacao();
