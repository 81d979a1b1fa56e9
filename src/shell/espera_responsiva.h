#pragma once
// Waits while the user interface keeps processing its events (the window stays responsive).

void AguardarResponsivo(int milissegundos);
