#pragma once
// The customer record as the cloud window sees it.

// Installs the run's customer record (read at each call) as the cloud window's customer.
void InstalarClienteNuvem();
