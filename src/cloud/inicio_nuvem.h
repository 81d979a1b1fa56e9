#pragma once
// The cloud subsystem joins the run: the credential store (its keyring asked only on first
// use), the configurations read from nuvem.kvi and the catalogue's cloud provider.

// A damaged nuvem.kvi is logged and leaves the list with what was read; start-up goes on.
void IniciarNuvem();
