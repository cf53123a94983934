#pragma once
// Block P of the EFD Contribuições file: the contribution on gross revenue per establishment
// (P010) and economic activity (P100, with its details P110 and processes P199), and its
// consolidation (P200, with its adjustments P210). The block belongs to the file for periods
// before January 2025 only; from then no line of it is written and block 9 lists none of its
// registers. Written in one pass; records stay until LimpaRegistros.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_0_Class.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_P.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"

#include <memory>

namespace contribuicoes {

class TBloco_P : public TREVuSPED {
public:
    // The registers created (P001 with data, no records), every counter 0.
    TBloco_P();
    ~TBloco_P() override;

    // Block 0 of the same file, set by the file component (not read by this block).
    TBloco_0* Bloco_0 = nullptr;

    TRegistroP001& RegistroP001() { return *m_registroP001; }
    TRegistroP990& RegistroP990() { return *m_registroP990; }

    // --- Adding registers. A record goes under the last record of its parent's list (at every
    // level); without one the operation throws Exception "O registro <code> deve ser filho do
    // registro <parent>, e não existe nenhum <parent> pai!" and attaches nothing.

    // The block's P001; nothing is created.
    TRegistroP001& RegistroP001New() { return RegistroP001(); }
    // A new establishment; a new consolidation.
    TRegistroP010& RegistroP010New() { return RegistroP001().RegistroP010.New(); }
    TRegistroP200& RegistroP200New() { return RegistroP001().RegistroP200.New(); }
    // A new activity of the last establishment; new records under its last activity; a new
    // adjustment of the last consolidation.
    TRegistroP100& RegistroP100New();
    TRegistroP110& RegistroP110New();
    TRegistroP199& RegistroP199New();
    TRegistroP210& RegistroP210New();

    // Whether the block belongs to the file of the period (DT_INI before January 2025). Outside
    // it the writers write and count nothing, P001 and P990 included, and the file component
    // lists none of the block's registers in block 9.
    bool EscritoNoPeriodo() const;

    // --- Writing. A CNPJ of P010 that fails its check goes to OnError and the line is written
    // all the same.

    // The P001 line and, with data, every establishment with its tree, then every consolidation.
    void WriteRegistroP001();
    // The P990 line with QTD_LIN_P, which counts it too.
    void WriteRegistroP990();

    // Lines written per register since the block was created or last cleared.
    int RegistroP010Count = 0;
    int RegistroP100Count = 0;
    int RegistroP110Count = 0;
    int RegistroP199Count = 0;
    int RegistroP200Count = 0;
    int RegistroP210Count = 0;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    std::unique_ptr<TRegistroP001> m_registroP001;
    std::unique_ptr<TRegistroP990> m_registroP990;
};

}  // namespace contribuicoes
