#pragma once
// Block M of the EFD Contribuições file: the assessment of PIS/PASEP (credits M100, contribution
// M200 with its codes M210, deferred amounts M300, payroll M350, revenues without contribution
// M400) and of COFINS in the same shape (M500 to M800, no payroll). M200 and M600 are written
// whenever the block has data; M211 and M611 only for cooperatives; M350 only with a payroll above
// zero; M210 and M610 carry their base adjustments from layout 3.1.0. Written in one pass; records
// stay until LimpaRegistros.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_0_Class.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_M.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"

#include <memory>

namespace contribuicoes {

class TBloco_M : public TREVuSPED {
public:
    // The registers created (M001 with data, its single records empty), every counter 0.
    TBloco_M();
    ~TBloco_M() override;

    // Block 0 of the same file, set by the file component; its 0000 gives the layout version and
    // the nature of the legal person, so it must be set before the block is written.
    TBloco_0* Bloco_0 = nullptr;

    TRegistroM001& RegistroM001() { return *m_registroM001; }
    TRegistroM990& RegistroM990() { return *m_registroM990; }

    // --- Adding registers. A record goes under the last record of its parent's list (at every
    // level); without one the operation throws Exception "O registro <code> deve ser filho do
    // registro <parent>, e não existe nenhum <parent> pai!" and attaches nothing. The single
    // records (M200, M211, M350, M600, M611) are given, never created.

    TRegistroM001& RegistroM001New() { return RegistroM001(); }
    TRegistroM100& RegistroM100New() { return RegistroM001().RegistroM100.New(); }
    TRegistroM105& RegistroM105New();
    TRegistroM110& RegistroM110New();
    TRegistroM115& RegistroM115New();
    TRegistroM200& RegistroM200New() { return RegistroM001().RegistroM200; }
    TRegistroM205& RegistroM205New() { return RegistroM001().RegistroM200.RegistroM205.New(); }
    TRegistroM210& RegistroM210New() { return RegistroM001().RegistroM200.RegistroM210.New(); }
    TRegistroM211& RegistroM211New();
    TRegistroM215& RegistroM215New();
    TRegistroM220& RegistroM220New();
    TRegistroM225& RegistroM225New();
    TRegistroM230& RegistroM230New();
    TRegistroM300& RegistroM300New() { return RegistroM001().RegistroM300.New(); }
    TRegistroM350& RegistroM350New() { return RegistroM001().RegistroM350; }
    TRegistroM400& RegistroM400New() { return RegistroM001().RegistroM400.New(); }
    TRegistroM410& RegistroM410New();

    TRegistroM500& RegistroM500New() { return RegistroM001().RegistroM500.New(); }
    TRegistroM505& RegistroM505New();
    TRegistroM510& RegistroM510New();
    TRegistroM515& RegistroM515New();
    TRegistroM600& RegistroM600New() { return RegistroM001().RegistroM600; }
    TRegistroM605& RegistroM605New() { return RegistroM001().RegistroM600.RegistroM605.New(); }
    TRegistroM610& RegistroM610New() { return RegistroM001().RegistroM600.RegistroM610.New(); }
    TRegistroM611& RegistroM611New();
    TRegistroM615& RegistroM615New();
    TRegistroM620& RegistroM620New();
    TRegistroM625& RegistroM625New();
    TRegistroM630& RegistroM630New();
    TRegistroM700& RegistroM700New() { return RegistroM001().RegistroM700.New(); }
    TRegistroM800& RegistroM800New() { return RegistroM001().RegistroM800.New(); }
    TRegistroM810& RegistroM810New();

    // --- Writing. Block M checks nothing.

    // The M001 line and, with data, the whole tree. Throws EREVuTXTClassErro "Parâmetro "Value"
    // não possui um valor numérico." when an optional amount holds something that is not a number,
    // EConvertError for such an optional rate or quantity, and Exception "Valor informado inválido
    // para ser convertido em ..." for a code outside its type; the line is then not added.
    // Requires Bloco_0.
    void WriteRegistroM001();
    // The M990 line with QTD_LIN_M, which counts it too.
    void WriteRegistroM990();

    // Lines written per register since the block was created or last cleared.
    int RegistroM100Count = 0;
    int RegistroM105Count = 0;
    int RegistroM110Count = 0;
    int RegistroM115Count = 0;
    int RegistroM200Count = 0;
    int RegistroM205Count = 0;
    int RegistroM210Count = 0;
    int RegistroM211Count = 0;
    int RegistroM215Count = 0;
    int RegistroM220Count = 0;
    int RegistroM225Count = 0;
    int RegistroM230Count = 0;
    int RegistroM300Count = 0;
    int RegistroM350Count = 0;
    int RegistroM400Count = 0;
    int RegistroM410Count = 0;
    int RegistroM500Count = 0;
    int RegistroM505Count = 0;
    int RegistroM510Count = 0;
    int RegistroM515Count = 0;
    int RegistroM600Count = 0;
    int RegistroM605Count = 0;
    int RegistroM610Count = 0;
    int RegistroM611Count = 0;
    int RegistroM615Count = 0;
    int RegistroM620Count = 0;
    int RegistroM625Count = 0;
    int RegistroM630Count = 0;
    int RegistroM700Count = 0;
    int RegistroM800Count = 0;
    int RegistroM810Count = 0;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    // The PIS registers, M100 to M410; the COFINS ones, M500 to M810 (in their own file).
    void WritePis(bool cooperativa, bool formaLonga);
    void WriteCofins(bool cooperativa, bool formaLonga);

    std::unique_ptr<TRegistroM001> m_registroM001;
    std::unique_ptr<TRegistroM990> m_registroM990;
};

}  // namespace contribuicoes
