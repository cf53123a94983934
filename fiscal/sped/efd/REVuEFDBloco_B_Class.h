#pragma once
// Block B of the EFD ICMS/IPI file: the ISS (municipal service tax) of taxpayers of the Distrito
// Federal. The program fills the tree through the New operations and sets IND_MOV of B001 when the
// period has data; the file component writes the block only for files from 2019 on: it sets
// Bloco_0, calls WriteRegistroB001 and then WriteRegistroB990, and turns the counters into 9900
// lines. Block B has no write events.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"
#include "fiscal/sped/efd/REVuEFDBloco_B.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"

#include <memory>

class TBloco_B : public TREVuSPED {
public:
    // B001 without data and its lists empty, B990 at 0, every counter 0, no Bloco_0.
    TBloco_B();
    ~TBloco_B() override;

    // Block 0 of the same file, not owned; the writer reads UF of its 0000.
    TBloco_0* Bloco_0 = nullptr;

    // The block's registers, which always exist; LimpaRegistros replaces them with new ones.
    TRegistroB001& RegistroB001() { return *m_registroB001; }
    TRegistroB990& RegistroB990() { return *m_registroB990; }

    // --- Adding registers. The block owns every record.

    // The block's B001; nothing is created.
    TRegistroB001& RegistroB001New() { return RegistroB001(); }
    // A new record appended to the list of that name in B001.
    TRegistroB020& RegistroB020New() { return RegistroB001().RegistroB020.New(); }
    TRegistroB030& RegistroB030New() { return RegistroB001().RegistroB030.New(); }
    TRegistroB350& RegistroB350New() { return RegistroB001().RegistroB350.New(); }
    TRegistroB420& RegistroB420New() { return RegistroB001().RegistroB420.New(); }
    TRegistroB440& RegistroB440New() { return RegistroB001().RegistroB440.New(); }
    TRegistroB460& RegistroB460New() { return RegistroB001().RegistroB460.New(); }
    TRegistroB470& RegistroB470New() { return RegistroB001().RegistroB470.New(); }
    TRegistroB500& RegistroB500New() { return RegistroB001().RegistroB500.New(); }
    // A new record under the last B020, B030 or B500. Without that parent throws
    // EREVuSPEDFiscalException "O registro B025 deve ser filho do registro B020, e não existe
    // nenhum B020 pai!" (with its own codes) and attaches nothing.
    TRegistroB025& RegistroB025New();
    TRegistroB035& RegistroB035New();
    TRegistroB510& RegistroB510New();

    // --- Writing. Values are written as held.

    // The B001 line, once per file (only while QTD_LIN_B is 0). For a taxpayer whose UF is not
    // exactly "DF", IND_MOV becomes imSemDados and nothing more is written; otherwise, with data,
    // every register below B001 in the block's order, adding to the counters. The B020 and B030
    // lists are emptied once written (their counters keep the numbers). Throws
    // EREVuSPEDFiscalException without Bloco_0, and what a flush of the lines throws.
    void WriteRegistroB001();
    // The B990 line with QTD_LIN_B, which counts it too.
    void WriteRegistroB990();

    // Lines written per register type.
    int RegistroB020Count = 0;
    int RegistroB025Count = 0;
    int RegistroB030Count = 0;
    int RegistroB035Count = 0;
    int RegistroB350Count = 0;
    int RegistroB420Count = 0;
    int RegistroB440Count = 0;
    int RegistroB460Count = 0;
    int RegistroB470Count = 0;
    int RegistroB500Count = 0;
    int RegistroB510Count = 0;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    void WriteRegistroB020(TRegistroB001& pai);
    void WriteRegistroB030(TRegistroB001& pai);
    void WriteRegistroB350(TRegistroB001& pai);
    void WriteRegistroB420(TRegistroB001& pai);
    void WriteRegistroB440(TRegistroB001& pai);
    void WriteRegistroB460(TRegistroB001& pai);
    void WriteRegistroB470(TRegistroB001& pai);
    void WriteRegistroB500(TRegistroB001& pai);

    std::unique_ptr<TRegistroB001> m_registroB001;
    std::unique_ptr<TRegistroB990> m_registroB990;
};
