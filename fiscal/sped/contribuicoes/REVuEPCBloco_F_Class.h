#pragma once
// Block F of the EFD Contribuições file: per establishment (F010), the other operations that give
// revenue or credit (F100 to F150), the real-estate units (F200), the consolidated revenue (F500
// to F560), withholdings, deductions and credits of specific events (F600 to F800). Written in one
// pass, depth first; records stay until LimpaRegistros.
//
// For periods before 2012 the consolidations F500, F510, F525 and F550 (with their processes) are
// not written; F560 always is. F205 is written only when register 0110 does not declare the
// cumulative regime alone. The processes of the consolidations (F509, F519, F559, F569) follow
// their parent's line.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_0_Class.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_F.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"

#include <memory>

namespace contribuicoes {

class TBloco_F : public TREVuSPED {
public:
    // The registers created (F001 with data, no establishment), every counter 0.
    TBloco_F();
    ~TBloco_F() override;

    // Block 0 of the same file, set by the file component; its register 0110 decides F205, so it
    // must be set before the block is written.
    TBloco_0* Bloco_0 = nullptr;

    TRegistroF001& RegistroF001() { return *m_registroF001; }
    TRegistroF990& RegistroF990() { return *m_registroF990; }

    // --- Adding registers. A record goes under the last record of its parent's list (at every
    // level); without one the operation throws Exception "O registro <code> deve ser filho do
    // registro <parent>, e não existe nenhum <parent> pai!" and attaches nothing.

    // The block's F001; nothing is created.
    TRegistroF001& RegistroF001New() { return RegistroF001(); }
    // A new establishment.
    TRegistroF010& RegistroF010New() { return RegistroF001().RegistroF010.New(); }
    // New records of the last establishment.
    TRegistroF100& RegistroF100New();
    TRegistroF120& RegistroF120New();
    TRegistroF130& RegistroF130New();
    TRegistroF150& RegistroF150New();
    TRegistroF200& RegistroF200New();
    TRegistroF500& RegistroF500New();
    TRegistroF510& RegistroF510New();
    TRegistroF525& RegistroF525New();
    TRegistroF550& RegistroF550New();
    TRegistroF560& RegistroF560New();
    TRegistroF600& RegistroF600New();
    TRegistroF700& RegistroF700New();
    TRegistroF800& RegistroF800New();
    // New records under the last F100, F120, F130, F200, F500, F510, F550 or F560 of the last
    // establishment; RegistroF205New gives the F205 its F200 holds and creates nothing.
    TRegistroF111& RegistroF111New();
    TRegistroF129& RegistroF129New();
    TRegistroF139& RegistroF139New();
    TRegistroF205& RegistroF205New();
    TRegistroF210& RegistroF210New();
    TRegistroF211& RegistroF211New();
    TRegistroF509& RegistroF509New();
    TRegistroF519& RegistroF519New();
    TRegistroF559& RegistroF559New();
    TRegistroF569& RegistroF569New();

    // --- Writing. A CNPJ of F010 that fails its check goes to OnError and the line is written
    // all the same.

    // The F001 line and, with data, every establishment with its tree. Requires Bloco_0.
    void WriteRegistroF001();
    // The F990 line with QTD_LIN_F, which counts it too.
    void WriteRegistroF990();

    // Lines written per register since the block was created or last cleared.
    int RegistroF010Count = 0;
    int RegistroF100Count = 0;
    int RegistroF111Count = 0;
    int RegistroF120Count = 0;
    int RegistroF129Count = 0;
    int RegistroF130Count = 0;
    int RegistroF139Count = 0;
    int RegistroF150Count = 0;
    int RegistroF200Count = 0;
    int RegistroF205Count = 0;
    int RegistroF210Count = 0;
    int RegistroF211Count = 0;
    int RegistroF500Count = 0;
    int RegistroF509Count = 0;
    int RegistroF510Count = 0;
    int RegistroF519Count = 0;
    int RegistroF525Count = 0;
    int RegistroF550Count = 0;
    int RegistroF559Count = 0;
    int RegistroF560Count = 0;
    int RegistroF569Count = 0;
    int RegistroF600Count = 0;
    int RegistroF700Count = 0;
    int RegistroF800Count = 0;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    TRegistroF010& UltimoF010(const char* filho);

    void WriteRegistroF010();
    void WriteRegistroF100(TRegistroF010& pai);
    void WriteRegistroF120(TRegistroF010& pai);
    void WriteRegistroF130(TRegistroF010& pai);
    void WriteRegistroF150(TRegistroF010& pai);
    void WriteRegistroF200(TRegistroF010& pai);
    void WriteRegistroF500(TRegistroF010& pai);
    void WriteRegistroF510(TRegistroF010& pai);
    void WriteRegistroF525(TRegistroF010& pai);
    void WriteRegistroF550(TRegistroF010& pai);
    void WriteRegistroF560(TRegistroF010& pai);
    void WriteRegistroF600(TRegistroF010& pai);
    void WriteRegistroF700(TRegistroF010& pai);
    void WriteRegistroF800(TRegistroF010& pai);
    // The processes of a consolidation, after its line: `codigo` ("F559") and its counter.
    template <class TLista>
    void WriteProcessos(TLista& lista, const char* codigo, int& contador);

    std::unique_ptr<TRegistroF001> m_registroF001;
    std::unique_ptr<TRegistroF990> m_registroF990;
};

}  // namespace contribuicoes
