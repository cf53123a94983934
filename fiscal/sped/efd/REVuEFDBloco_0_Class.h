#pragma once
// Block 0 of the EFD ICMS/IPI file: the taxpayer and the period (0000), the classification of an
// industrial establishment (0002) and the reference tables the other blocks point to by code
// (participants, units, items, fixed assets, natures, informations, observations, accounts and
// cost centres). The program fills the records through the New operations; the file component
// calls WriteRegistro0000, WriteRegistro0001 and WriteRegistro0990 in that order and turns the
// counters into 9900 lines.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBloco_0.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"

#include <memory>

class TBloco_0 : public TREVuSPED {
public:
    // The registers created, IND_MOV of 0001 at imSemDados, every counter 0.
    TBloco_0();
    ~TBloco_0() override;

    // The block's registers, which always exist; LimpaRegistros replaces them with new ones.
    TRegistro0000& Registro0000() { return *m_registro0000; }
    TRegistro0001& Registro0001() { return *m_registro0001; }
    TRegistro0002& Registro0002() { return *m_registro0002; }
    TRegistro0990& Registro0990() { return *m_registro0990; }

    // --- Adding registers. A child goes under the last record of its parent's list; without one
    // the operation throws EREVuSPEDFiscalException "O registro <child> deve ser filho do registro
    // <parent>, e não existe nenhum <parent> pai!" and attaches nothing. The block owns every record.

    // The block's own records; nothing is created.
    TRegistro0000& Registro0000New() { return Registro0000(); }
    TRegistro0001& Registro0001New() { return Registro0001(); }
    TRegistro0002& Registro0002New() { return Registro0002(); }
    // The single records inside 0001; nothing is created.
    TRegistro0005& Registro0005New() { return Registro0001().Registro0005; }
    TRegistro0100& Registro0100New() { return Registro0001().Registro0100; }
    // A new record appended to the list of that name in 0001.
    TRegistro0015& Registro0015New() { return Registro0001().Registro0015.New(); }
    TRegistro0150& Registro0150New() { return Registro0001().Registro0150.New(); }
    TRegistro0190& Registro0190New() { return Registro0001().Registro0190.New(); }
    TRegistro0200& Registro0200New() { return Registro0001().Registro0200.New(); }
    TRegistro0300& Registro0300New() { return Registro0001().Registro0300.New(); }
    TRegistro0400& Registro0400New() { return Registro0001().Registro0400.New(); }
    TRegistro0450& Registro0450New() { return Registro0001().Registro0450.New(); }
    TRegistro0460& Registro0460New() { return Registro0001().Registro0460.New(); }
    TRegistro0500& Registro0500New() { return Registro0001().Registro0500.New(); }
    TRegistro0600& Registro0600New() { return Registro0001().Registro0600.New(); }
    // A new record under the last 0150.
    TRegistro0175& Registro0175New();
    // A new record under the last 0200.
    TRegistro0205& Registro0205New();
    TRegistro0206& Registro0206New();
    TRegistro0210& Registro0210New();
    TRegistro0220& Registro0220New();
    TRegistro0221& Registro0221New();
    // The 0305 of the last 0300 (nothing is created).
    TRegistro0305& Registro0305New();

    // --- Writing. Failed checks go to OnError and the line is written all the same. A variant
    // ALIQ_ICMS of 0200 holding no number throws EREVuTXTClassErro and stops the writing; a flush
    // of the lines throws what WriteBuffer throws.

    // The 0000 line, with its events; counted in QTD_LIN_0.
    void WriteRegistro0000();
    // The 0001 line; 0002 for an industrial taxpayer in periods from 2020-01-01 whatever IND_MOV
    // says; with data, every register below 0001 in the block's order, adding to the counters.
    void WriteRegistro0001();
    // The 0990 line with QTD_LIN_0, which counts it too.
    void WriteRegistro0990();

    // Lines written per register type (0005 and 0305 per line, the lists by their counts).
    int Registro0005Count = 0;
    int Registro0015Count = 0;
    int Registro0150Count = 0;
    int Registro0175Count = 0;
    int Registro0190Count = 0;
    int Registro0200Count = 0;
    int Registro0205Count = 0;
    int Registro0206Count = 0;
    int Registro0210Count = 0;
    int Registro0220Count = 0;
    int Registro0221Count = 0;
    int Registro0300Count = 0;
    int Registro0305Count = 0;
    int Registro0400Count = 0;
    int Registro0450Count = 0;
    int Registro0460Count = 0;
    int Registro0500Count = 0;
    int Registro0600Count = 0;

    // Write events: Before and After once around the register (a list: around the whole list; 0206:
    // around each 0200's list), On for every line.
    TWriteRegistroEvent OnBeforeWriteRegistro0000, OnWriteRegistro0000, OnAfterWriteRegistro0000;
    TWriteRegistroEvent OnBeforeWriteRegistro0200, OnWriteRegistro0200, OnAfterWriteRegistro0200;
    TWriteRegistroEvent OnBeforeWriteRegistro0206, OnWriteRegistro0206, OnAfterWriteRegistro0206;
    TWriteRegistroEvent OnBeforeWriteRegistro0500, OnWriteRegistro0500, OnAfterWriteRegistro0500;
    TWriteRegistroEvent OnBeforeWriteRegistro0600, OnWriteRegistro0600, OnAfterWriteRegistro0600;
    TWriteRegistroEvent OnBeforeWriteRegistro0990, OnWriteRegistro0990, OnAfterWriteRegistro0990;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    void WriteRegistro0002();
    void WriteRegistro0005();
    void WriteRegistro0015();
    void WriteRegistro0100();
    void WriteRegistro0150();
    void WriteRegistro0175(TRegistro0150& pai);
    void WriteRegistro0190();
    void WriteRegistro0200();
    void WriteRegistro0205(TRegistro0200& pai);
    void WriteRegistro0206(TRegistro0200& pai);
    void WriteRegistro0210(TRegistro0200& pai);
    void WriteRegistro0220(TRegistro0200& pai);
    void WriteRegistro0221(TRegistro0200& pai);
    void WriteRegistro0300();
    void WriteRegistro0305(TRegistro0300& pai);
    void WriteRegistro0400();
    void WriteRegistro0450();
    void WriteRegistro0460();
    void WriteRegistro0500();
    void WriteRegistro0600();

    std::unique_ptr<TRegistro0000> m_registro0000;
    std::unique_ptr<TRegistro0001> m_registro0001;
    std::unique_ptr<TRegistro0002> m_registro0002;
    std::unique_ptr<TRegistro0990> m_registro0990;
};
