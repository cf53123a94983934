#pragma once
// Block 0 of the EFD Contribuições file: the taxpayer and the period (0000), the accountants, the
// tax regime (0110 with 0111), the months without bookkeeping, the establishments with what
// belongs to each (0140 with 0145, 0150, 0190, 0200 with 0205, 0206 and 0208, 0400, 0450), the
// silent partnerships (0035), the accounts, the cost centres and the composition of revenue
// (0900). The program fills the records through the New operations; the file component calls
// WriteRegistro0000, WriteRegistro0001 and WriteRegistro0990 in that order and turns the counters
// into 9900 lines. The other blocks read COD_VER, the period and the regime through this block.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_0.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"

#include <memory>

namespace contribuicoes {

class TBloco_0 : public TREVuSPED {
public:
    // The registers created (0001 with data), every counter 0.
    TBloco_0();
    ~TBloco_0() override;

    // The block's registers, which always exist; LimpaRegistros replaces them with new ones.
    TRegistro0000& Registro0000() { return *m_registro0000; }
    TRegistro0001& Registro0001() { return *m_registro0001; }
    TRegistro0990& Registro0990() { return *m_registro0990; }

    // --- Adding registers. The block owns every record; a record goes under the last record of
    // its parent's list, so an establishment is followed by everything that belongs to it.

    // The block's own records; nothing is created.
    TRegistro0000& Registro0000New() { return Registro0000(); }
    TRegistro0001& Registro0001New() { return Registro0001(); }
    // A new record appended to the list of that name in 0001.
    TRegistro0035& Registro0035New() { return Registro0001().Registro0035.New(); }
    TRegistro0100& Registro0100New() { return Registro0001().Registro0100.New(); }
    TRegistro0120& Registro0120New() { return Registro0001().Registro0120.New(); }
    TRegistro0140& Registro0140New() { return Registro0001().Registro0140.New(); }
    TRegistro0500& Registro0500New() { return Registro0001().Registro0500.New(); }
    TRegistro0600& Registro0600New() { return Registro0001().Registro0600.New(); }
    // The 0110 of 0001 and its 0111; nothing is created.
    TRegistro0110& Registro0110New() { return Registro0001().Registro0110; }
    TRegistro0111& Registro0111New() { return Registro0001().Registro0110.Registro0111; }
    // The 0900 of 0001, created on the first call; later calls return the same record.
    TRegistro0900& Registro0900New();
    // A new record under the last 0140. Throws Exception "O registro 0150 deve ser filho do
    // registro 0140, e não existe nenhum 0140 pai!" (with its own code) when there is none.
    TRegistro0150& Registro0150New();
    TRegistro0190& Registro0190New();
    TRegistro0200& Registro0200New();
    TRegistro0400& Registro0400New();
    TRegistro0450& Registro0450New();
    // The 0145 of the last 0140. Throws EListError when there is no 0140.
    TRegistro0145& Registro0145New();
    // A new 0205 under the last 0200 of the last 0140. Throws Exception "O registro 0205 deve ser
    // filho do registro 0200, e não existe nenhum 0200 pai!" when that 0140 has no 0200, and
    // EListError when there is no 0140.
    TRegistro0205& Registro0205New();
    // The 0206 or 0208 of the last 0200 of the last 0140. Throws EListError when either is missing.
    TRegistro0206& Registro0206New();
    TRegistro0208& Registro0208New();

    // --- Writing. Failed checks go to OnError and the line is written all the same.

    // The 0000 line, counted in QTD_LIN_0. Throws Exception "Valor informado inválido para ser
    // convertido em TREVuCodVer" for a COD_VER outside its type, before anything is added.
    void WriteRegistro0000();
    // The 0001 line; with data, every register below 0001 in the block's order, adding to the
    // counters. A variant ALIQ_ICMS of 0200 holding no number throws EREVuTXTClassErro and stops
    // the writing; a flush of the lines throws what WriteBuffer throws.
    void WriteRegistro0001();
    // The 0990 line with QTD_LIN_0, which counts it too.
    void WriteRegistro0990();

    // Lines written per register type since the block was created or last cleared.
    int Registro0035Count = 0;
    int Registro0100Count = 0;
    int Registro0110Count = 0;
    int Registro0111Count = 0;
    int Registro0120Count = 0;
    int Registro0140Count = 0;
    int Registro0145Count = 0;
    int Registro0150Count = 0;
    int Registro0190Count = 0;
    int Registro0200Count = 0;
    int Registro0205Count = 0;
    int Registro0206Count = 0;
    int Registro0208Count = 0;
    int Registro0400Count = 0;
    int Registro0450Count = 0;
    int Registro0500Count = 0;
    int Registro0600Count = 0;
    int Registro0900Count = 0;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    void WriteRegistro0035();
    void WriteRegistro0100();
    void WriteRegistro0110();
    void WriteRegistro0111();
    void WriteRegistro0120();
    void WriteRegistro0140();
    void WriteRegistro0145(TRegistro0140& pai);
    void WriteRegistro0150(TRegistro0140& pai);
    void WriteRegistro0190(TRegistro0140& pai);
    void WriteRegistro0200(TRegistro0140& pai);
    void WriteRegistro0205(TRegistro0200& pai);
    void WriteRegistro0206(TRegistro0200& pai);
    void WriteRegistro0208(TRegistro0200& pai);
    void WriteRegistro0400(TRegistro0140& pai);
    void WriteRegistro0450(TRegistro0140& pai);
    void WriteRegistro0500();
    void WriteRegistro0600();
    void WriteRegistro0900();

    std::unique_ptr<TRegistro0000> m_registro0000;
    std::unique_ptr<TRegistro0001> m_registro0001;
    std::unique_ptr<TRegistro0990> m_registro0990;
};

}  // namespace contribuicoes
