#pragma once
// The one place where the subsystems' actions join the application: each subsystem with
// windows has one registration call here.

class TRegistroAcoes;

// Registers every subsystem's actions and installs the permission check of the logged-in
// user (administrator, bill printing).
void RegistrarAcoesSubsistemas(TRegistroAcoes &Registro);
