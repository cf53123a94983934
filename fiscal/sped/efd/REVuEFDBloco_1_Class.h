#pragma once
// Block 1 of the EFD ICMS/IPI file: other information (exports, credit control, fuels, sugar-cane
// production, electricity, issuing devices, air transport, the sub-apurations of other ICMS and the
// Pernambuco statements). The program fills the tree through the New operations and sets IND_MOV
// of 1001 when the period has data; the file component sets Bloco_0, calls WriteRegistro1001 and
// then WriteRegistro1990, and turns the counters into 9900 lines. Block 1 has no write events.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"
#include "fiscal/sped/efd/REVuEFDBloco_1.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"

#include <memory>

class TBloco_1 : public TREVuSPED {
public:
    // 1001 without data and its lists empty, 1990 at 0, every counter 0, no Bloco_0.
    TBloco_1();
    ~TBloco_1() override;

    // Block 0 of the same file, not owned; the writer reads COD_VER and UF of its 0000.
    TBloco_0* Bloco_0 = nullptr;

    // The block's registers, which always exist; LimpaRegistros replaces them with new ones.
    TRegistro1001& Registro1001() { return *m_registro1001; }
    TRegistro1990& Registro1990() { return *m_registro1990; }

    // --- Adding registers. A child goes under the last record of its parent's list, at every level
    // (a 1110 into the last 1105 of the last 1100). When a level is empty the operation throws
    // Exception "O registro <child> deve ser filho do registro <parent>, e não existe nenhum
    // <parent> pai!", naming the register and its immediate parent, and attaches nothing. The block
    // owns every record.

    // The block's 1001; nothing is created.
    TRegistro1001& Registro1001New() { return Registro1001(); }
    // A new record appended to the list of that name in 1001.
    TRegistro1010& Registro1010New() { return Registro1001().Registro1010.New(); }
    TRegistro1100& Registro1100New() { return Registro1001().Registro1100.New(); }
    TRegistro1200& Registro1200New() { return Registro1001().Registro1200.New(); }
    TRegistro1250& Registro1250New() { return Registro1001().Registro1250.New(); }
    TRegistro1300& Registro1300New() { return Registro1001().Registro1300.New(); }
    TRegistro1350& Registro1350New() { return Registro1001().Registro1350.New(); }
    TRegistro1390& Registro1390New() { return Registro1001().Registro1390.New(); }
    TRegistro1400& Registro1400New() { return Registro1001().Registro1400.New(); }
    TRegistro1500& Registro1500New() { return Registro1001().Registro1500.New(); }
    TRegistro1600& Registro1600New() { return Registro1001().Registro1600.New(); }
    TRegistro1601& Registro1601New() { return Registro1001().Registro1601.New(); }
    TRegistro1700& Registro1700New() { return Registro1001().Registro1700.New(); }
    TRegistro1800& Registro1800New() { return Registro1001().Registro1800.New(); }
    TRegistro1900& Registro1900New() { return Registro1001().Registro1900.New(); }
    TRegistro1960& Registro1960New() { return Registro1001().Registro1960.New(); }
    TRegistro1970& Registro1970New() { return Registro1001().Registro1970.New(); }
    TRegistro1980& Registro1980New() { return Registro1001().Registro1980.New(); }
    // Under the last 1100 (1110: under the last 1105 of the last 1100).
    TRegistro1105& Registro1105New();
    TRegistro1110& Registro1110New();
    // Under the last 1200, 1250.
    TRegistro1210& Registro1210New();
    TRegistro1255& Registro1255New();
    // Under the last 1300 (1320: under the last 1310 of the last 1300).
    TRegistro1310& Registro1310New();
    TRegistro1320& Registro1320New();
    // Under the last 1350, 1390, 1500, 1700.
    TRegistro1360& Registro1360New();
    TRegistro1370& Registro1370New();
    TRegistro1391& Registro1391New();
    TRegistro1510& Registro1510New();
    TRegistro1710& Registro1710New();
    // Down the last 1900: 1910 under it, 1920 under its last 1910, 1921, 1925 and 1926 under that
    // 1910's last 1920, 1922 and 1923 under that 1920's last 1921.
    TRegistro1910& Registro1910New();
    TRegistro1920& Registro1920New();
    TRegistro1921& Registro1921New();
    TRegistro1922& Registro1922New();
    TRegistro1923& Registro1923New();
    TRegistro1925& Registro1925New();
    TRegistro1926& Registro1926New();
    // Under the last 1970.
    TRegistro1975& Registro1975New();

    // --- Writing. The writers of 1010, 1391 and 1960 to 1980 read register 0000 of Bloco_0 when
    // their lists hold records; without Bloco_0 they throw EREVuSPEDFiscalException. Values are written as held; a failed numbering check of 1700 or
    // 1710 goes to OnError and the line is written all the same.

    // The 1001 line; with data, every register below it in the block's order, each record followed
    // by its children, adding to the counters. 1960 to 1980 only for a taxpayer of "PE" from layout
    // vlVersao112 on. Writing the same tree twice adds to the counters twice.
    void WriteRegistro1001();
    // The 1990 line with QTD_LIN_1, which counts it too.
    void WriteRegistro1990();

    // Lines written per register type.
    int Registro1010Count = 0;
    int Registro1100Count = 0;
    int Registro1105Count = 0;
    int Registro1110Count = 0;
    int Registro1200Count = 0;
    int Registro1210Count = 0;
    int Registro1250Count = 0;
    int Registro1255Count = 0;
    int Registro1300Count = 0;
    int Registro1310Count = 0;
    int Registro1320Count = 0;
    int Registro1350Count = 0;
    int Registro1360Count = 0;
    int Registro1370Count = 0;
    int Registro1390Count = 0;
    int Registro1391Count = 0;
    int Registro1400Count = 0;
    int Registro1500Count = 0;
    int Registro1510Count = 0;
    int Registro1600Count = 0;
    int Registro1601Count = 0;
    int Registro1700Count = 0;
    int Registro1710Count = 0;
    int Registro1800Count = 0;
    int Registro1900Count = 0;
    int Registro1910Count = 0;
    int Registro1920Count = 0;
    int Registro1921Count = 0;
    int Registro1922Count = 0;
    int Registro1923Count = 0;
    int Registro1925Count = 0;
    int Registro1926Count = 0;
    int Registro1960Count = 0;
    int Registro1970Count = 0;
    int Registro1975Count = 0;
    int Registro1980Count = 0;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    // Register 0000 of Bloco_0. Throws EREVuSPEDFiscalException when Bloco_0 is not set.
    const TRegistro0000& Registro0000() const;

    void WriteRegistro1010(TRegistro1001& pai);
    void WriteRegistro1100(TRegistro1001& pai);
    void WriteRegistro1105(TRegistro1100& pai);
    void WriteRegistro1110(TRegistro1105& pai);
    void WriteRegistro1200(TRegistro1001& pai);
    void WriteRegistro1250(TRegistro1001& pai);
    void WriteRegistro1300(TRegistro1001& pai);
    void WriteRegistro1310(TRegistro1300& pai);
    void WriteRegistro1320(TRegistro1310& pai);
    void WriteRegistro1350(TRegistro1001& pai);
    void WriteRegistro1390(TRegistro1001& pai);
    void WriteRegistro1400(TRegistro1001& pai);
    void WriteRegistro1500(TRegistro1001& pai);
    void WriteRegistro1510(TRegistro1500& pai);
    void WriteRegistro1600(TRegistro1001& pai);
    void WriteRegistro1601(TRegistro1001& pai);
    void WriteRegistro1700(TRegistro1001& pai);
    void WriteRegistro1710(TRegistro1700& pai);
    void WriteRegistro1800(TRegistro1001& pai);
    void WriteRegistro1900(TRegistro1001& pai);
    void WriteRegistro1920(TRegistro1910& pai);
    void WriteRegistro1921(TRegistro1920& pai);
    void WriteRegistro1960(TRegistro1001& pai);
    void WriteRegistro1970(TRegistro1001& pai);
    void WriteRegistro1980(TRegistro1001& pai);

    std::unique_ptr<TRegistro1001> m_registro1001;
    std::unique_ptr<TRegistro1990> m_registro1990;
};
