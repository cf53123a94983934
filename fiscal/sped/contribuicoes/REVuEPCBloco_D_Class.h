#pragma once
// Block D of the EFD Contribuições file: per establishment (D010), the transport documents (D100)
// and their consolidations (D200, D300), the fiscal printers' summaries (D350), the communication
// documents (D500) and their consolidations (D600), each with its PIS, COFINS and process lines.
// Written in one pass, depth first; records stay until LimpaRegistros.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_0_Class.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_D.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"

#include <memory>

namespace contribuicoes {

class TBloco_D : public TREVuSPED {
public:
    // The registers created (D001 with data, no establishment), every counter 0.
    TBloco_D();
    ~TBloco_D() override;

    // Block 0 of the same file, set by the file component; D100's freight code is chosen by its
    // DT_INI, so it must be set before the block is written.
    TBloco_0* Bloco_0 = nullptr;

    TRegistroD001& RegistroD001() { return *m_registroD001; }
    TRegistroD990& RegistroD990() { return *m_registroD990; }

    // --- Adding registers. A record goes under the last record of its parent's list (at every
    // level); without one the operation throws Exception "O registro <code> deve ser filho do
    // registro <parent>, e não existe nenhum <parent> pai!" and attaches nothing.

    // The block's D001; nothing is created.
    TRegistroD001& RegistroD001New() { return RegistroD001(); }
    // A new establishment.
    TRegistroD010& RegistroD010New() { return RegistroD001().RegistroD010.New(); }
    // New records of the last establishment.
    TRegistroD100& RegistroD100New();
    TRegistroD200& RegistroD200New();
    TRegistroD300& RegistroD300New();
    TRegistroD350& RegistroD350New();
    TRegistroD500& RegistroD500New();
    TRegistroD600& RegistroD600New();
    // New records under the last D100, D200, D300, D350, D500 or D600 of the last establishment.
    TRegistroD101& RegistroD101New();
    TRegistroD105& RegistroD105New();
    TRegistroD111& RegistroD111New();
    TRegistroD201& RegistroD201New();
    TRegistroD205& RegistroD205New();
    TRegistroD209& RegistroD209New();
    TRegistroD309& RegistroD309New();
    TRegistroD359& RegistroD359New();
    TRegistroD501& RegistroD501New();
    TRegistroD505& RegistroD505New();
    TRegistroD509& RegistroD509New();
    TRegistroD601& RegistroD601New();
    TRegistroD605& RegistroD605New();
    TRegistroD609& RegistroD609New();

    // --- Writing. A CNPJ of D010 or a model of D100 to D600 that fails its check goes to OnError
    // and the line is written all the same.

    // The D001 line and, with data, every establishment with its tree. Throws
    // EREVuTXTClassErro "Parâmetro "Value" não possui um valor numérico." when an optional amount
    // of D350, D601 or D605 holds something that is not a number (the line is not added).
    // Requires Bloco_0.
    void WriteRegistroD001();
    // The D990 line with QTD_LIN_D, which counts it too.
    void WriteRegistroD990();

    // Lines written per register since the block was created or last cleared.
    int RegistroD010Count = 0;
    int RegistroD100Count = 0;
    int RegistroD101Count = 0;
    int RegistroD105Count = 0;
    int RegistroD111Count = 0;
    int RegistroD200Count = 0;
    int RegistroD201Count = 0;
    int RegistroD205Count = 0;
    int RegistroD209Count = 0;
    int RegistroD300Count = 0;
    int RegistroD309Count = 0;
    int RegistroD350Count = 0;
    int RegistroD359Count = 0;
    int RegistroD500Count = 0;
    int RegistroD501Count = 0;
    int RegistroD505Count = 0;
    int RegistroD509Count = 0;
    int RegistroD600Count = 0;
    int RegistroD601Count = 0;
    int RegistroD605Count = 0;
    int RegistroD609Count = 0;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    TRegistroD010& UltimoD010(const char* filho);

    void WriteRegistroD010();
    void WriteRegistroD100(TRegistroD010& pai);
    void WriteRegistroD200(TRegistroD010& pai);
    void WriteRegistroD300(TRegistroD010& pai);
    void WriteRegistroD350(TRegistroD010& pai);
    void WriteRegistroD500(TRegistroD010& pai);
    void WriteRegistroD600(TRegistroD010& pai);
    // D100's freight code: the old table before July 2012, the enumeration's codes from then.
    std::string IndFrt(TREVuIndFrt value) const;

    std::unique_ptr<TRegistroD001> m_registroD001;
    std::unique_ptr<TRegistroD990> m_registroD990;
};

}  // namespace contribuicoes
