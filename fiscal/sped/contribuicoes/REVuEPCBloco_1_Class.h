#pragma once
// Block 1 of the EFD Contribuições file: court and administrative processes (1010, 1020),
// adjustments of the calculation base (1050), the control of PIS and COFINS credits (1100, 1500
// with their documents and splits), contributions of earlier periods (1200, 1600), withholdings
// (1300, 1700), the real-estate activity (1800) and documents totalled per model (1900). The
// splits 1102 and 1502 are written only for the CSTs 53 to 56 and 63 to 66. Written in one pass;
// records stay until LimpaRegistros.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_0_Class.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_1.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"

#include <memory>

namespace contribuicoes {

class TBloco_1 : public TREVuSPED {
public:
    // The registers created (1001 with data, no records), every counter 0.
    TBloco_1();
    ~TBloco_1() override;

    // Block 0 of the same file, set by the file component (not read by this block).
    TBloco_0* Bloco_0 = nullptr;

    TRegistro1001& Registro1001() { return *m_registro1001; }
    TRegistro1990& Registro1990() { return *m_registro1990; }

    // --- Adding registers. A record goes under the last record of its parent's list (at every
    // level); without one the operation throws Exception "O registro <code> deve ser filho do
    // registro <parent>, e não existe nenhum <parent> pai!" and attaches nothing. 1102 and 1502
    // are given, never created.

    TRegistro1001& Registro1001New() { return Registro1001(); }
    TRegistro1010& Registro1010New() { return Registro1001().Registro1010.New(); }
    TRegistro1020& Registro1020New() { return Registro1001().Registro1020.New(); }
    TRegistro1050& Registro1050New() { return Registro1001().Registro1050.New(); }
    TRegistro1100& Registro1100New() { return Registro1001().Registro1100.New(); }
    TRegistro1200& Registro1200New() { return Registro1001().Registro1200.New(); }
    TRegistro1300& Registro1300New() { return Registro1001().Registro1300.New(); }
    TRegistro1500& Registro1500New() { return Registro1001().Registro1500.New(); }
    TRegistro1600& Registro1600New() { return Registro1001().Registro1600.New(); }
    TRegistro1700& Registro1700New() { return Registro1001().Registro1700.New(); }
    TRegistro1800& Registro1800New() { return Registro1001().Registro1800.New(); }
    TRegistro1900& Registro1900New() { return Registro1001().Registro1900.New(); }
    TRegistro1011& Registro1011New();
    TRegistro1101& Registro1101New();
    TRegistro1102& Registro1102New();
    TRegistro1210& Registro1210New();
    TRegistro1220& Registro1220New();
    TRegistro1501& Registro1501New();
    TRegistro1502& Registro1502New();
    TRegistro1610& Registro1610New();
    TRegistro1620& Registro1620New();
    TRegistro1809& Registro1809New();

    // --- Writing. Block 1 checks nothing.

    // The 1001 line and, with data, the whole tree. Throws Exception "Valor informado inválido
    // para ser convertido em ..." for a code of 1050 or 1900 outside its type, EConvertError for
    // an optional amount that is not a number; the line is then not added.
    void WriteRegistro1001();
    // The 1990 line with QTD_LIN_1, which counts it too.
    void WriteRegistro1990();

    // Lines written per register since the block was created or last cleared.
    int Registro1010Count = 0;
    int Registro1011Count = 0;
    int Registro1020Count = 0;
    int Registro1050Count = 0;
    int Registro1100Count = 0;
    int Registro1101Count = 0;
    int Registro1102Count = 0;
    int Registro1200Count = 0;
    int Registro1210Count = 0;
    int Registro1220Count = 0;
    int Registro1300Count = 0;
    int Registro1500Count = 0;
    int Registro1501Count = 0;
    int Registro1502Count = 0;
    int Registro1600Count = 0;
    int Registro1610Count = 0;
    int Registro1620Count = 0;
    int Registro1700Count = 0;
    int Registro1800Count = 0;
    int Registro1809Count = 0;
    int Registro1900Count = 0;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    void WriteRegistro1010();
    void WriteRegistro1100();
    void WriteRegistro1200();
    void WriteRegistro1500();
    void WriteRegistro1600();
    void WriteRegistro1800();

    std::unique_ptr<TRegistro1001> m_registro1001;
    std::unique_ptr<TRegistro1990> m_registro1990;
};

}  // namespace contribuicoes
