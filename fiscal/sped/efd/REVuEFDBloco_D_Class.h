#pragma once
// Block D of the EFD ICMS/IPI file: the documents of transport and communication services. The
// program fills the tree through the New operations and sets IND_MOV of D001 when the period has
// data; the file component sets Bloco_0, calls WriteRegistroD001 and then WriteRegistroD990, and
// turns the counters into 9900 lines.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"
#include "fiscal/sped/efd/REVuEFDBloco_D.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"

#include <memory>

class TBloco_D : public TREVuSPED {
public:
    // D001 without data and its nine lists empty, D990 at 0, every counter 0, no event, no Bloco_0.
    TBloco_D();
    ~TBloco_D() override;

    // Block 0 of the same file, not owned; the writers read COD_VER and IND_PERFIL of its 0000.
    TBloco_0* Bloco_0 = nullptr;

    // The block's registers, which always exist; LimpaRegistros replaces them with new ones.
    TRegistroD001& RegistroD001() { return *m_registroD001; }
    TRegistroD990& RegistroD990() { return *m_registroD990; }

    // --- Adding registers. A child goes under the last record of its parent's list, at every level
    // (a D120 into the last D110 of the last D100). When a level is empty the operation throws
    // EREVuSPEDFiscalException "O registro <child> deve ser filho do registro <parent>, e não
    // existe nenhum <parent> pai!", naming the register and its immediate parent, and attaches
    // nothing. The block owns every record.

    // The block's D001; nothing is created.
    TRegistroD001& RegistroD001New() { return RegistroD001(); }
    // A new record appended to the list of that name in D001.
    TRegistroD100& RegistroD100New() { return RegistroD001().RegistroD100.New(); }
    TRegistroD300& RegistroD300New() { return RegistroD001().RegistroD300.New(); }
    TRegistroD350& RegistroD350New() { return RegistroD001().RegistroD350.New(); }
    TRegistroD400& RegistroD400New() { return RegistroD001().RegistroD400.New(); }
    TRegistroD500& RegistroD500New() { return RegistroD001().RegistroD500.New(); }
    TRegistroD600& RegistroD600New() { return RegistroD001().RegistroD600.New(); }
    TRegistroD695& RegistroD695New() { return RegistroD001().RegistroD695.New(); }
    TRegistroD700& RegistroD700New() { return RegistroD001().RegistroD700.New(); }
    TRegistroD750& RegistroD750New() { return RegistroD001().RegistroD750.New(); }
    // Under the last D100.
    TRegistroD101& RegistroD101New();
    TRegistroD110& RegistroD110New();
    TRegistroD130& RegistroD130New();
    TRegistroD140& RegistroD140New();
    TRegistroD150& RegistroD150New();
    TRegistroD160& RegistroD160New();
    TRegistroD170& RegistroD170New();
    TRegistroD180& RegistroD180New();
    TRegistroD190& RegistroD190New();
    TRegistroD195& RegistroD195New();
    // Under the last D110, D160 or D195 of the last D100.
    TRegistroD120& RegistroD120New();
    TRegistroD161& RegistroD161New();
    TRegistroD162& RegistroD162New();
    TRegistroD197& RegistroD197New();
    // Under the last D300.
    TRegistroD301& RegistroD301New();
    TRegistroD310& RegistroD310New();
    // Under the last D355 of the last D350 (D355 under the last D350; D370 under the last D365).
    TRegistroD355& RegistroD355New();
    TRegistroD360& RegistroD360New();
    TRegistroD365& RegistroD365New();
    TRegistroD370& RegistroD370New();
    TRegistroD390& RegistroD390New();
    // Under the last D400 (D411 under its last D410).
    TRegistroD410& RegistroD410New();
    TRegistroD411& RegistroD411New();
    TRegistroD420& RegistroD420New();
    // Under the last D500.
    TRegistroD510& RegistroD510New();
    TRegistroD530& RegistroD530New();
    TRegistroD590& RegistroD590New();
    // Under the last D600.
    TRegistroD610& RegistroD610New();
    TRegistroD690& RegistroD690New();
    // Under the last D695 (D697 under its last D696).
    TRegistroD696& RegistroD696New();
    TRegistroD697& RegistroD697New();
    // Under the last D700 (D731 under its last D730, D737 under its last D735).
    TRegistroD730& RegistroD730New();
    TRegistroD731& RegistroD731New();
    TRegistroD735& RegistroD735New();
    TRegistroD737& RegistroD737New();
    // Under the last D750 (D761 under its last D760).
    TRegistroD760& RegistroD760New();
    TRegistroD761& RegistroD761New();

    // --- Writing. The D600, D700 and D750 writers read register 0000 of Bloco_0 when their lists
    // hold records; without Bloco_0 they throw EREVuSPEDFiscalException.

    // The D001 line; with data, the nine groups in the order D100, D300, D350, D400, D500, D600,
    // D695, D700, D750, each record followed by its children, adding to the counters. Throws
    // EREVuSPEDFiscalException "O RegistroD600, não deve ser gerado em movimentações de entrada
    // nem saída, no PerfilA" when D600 records exist under profile A: the lines of the groups
    // before stay, and nothing from D600 on is written. D700 and D750 are written only from layout
    // vlVersao116 on, and their lists are then emptied. A failed D700 check goes to OnError and
    // the line is written all the same. Throws what an event handler or a flush of the lines throws.
    void WriteRegistroD001();
    // The D990 line with QTD_LIN_D, which counts it too.
    void WriteRegistroD990();

    // Lines written per register type.
    int RegistroD100Count = 0;
    int RegistroD101Count = 0;
    int RegistroD110Count = 0;
    int RegistroD120Count = 0;
    int RegistroD130Count = 0;
    int RegistroD140Count = 0;
    int RegistroD150Count = 0;
    int RegistroD160Count = 0;
    int RegistroD161Count = 0;
    int RegistroD162Count = 0;
    int RegistroD170Count = 0;
    int RegistroD180Count = 0;
    int RegistroD190Count = 0;
    int RegistroD195Count = 0;
    int RegistroD197Count = 0;
    int RegistroD300Count = 0;
    int RegistroD301Count = 0;
    int RegistroD310Count = 0;
    int RegistroD350Count = 0;
    int RegistroD355Count = 0;
    int RegistroD360Count = 0;
    int RegistroD365Count = 0;
    int RegistroD370Count = 0;
    int RegistroD390Count = 0;
    int RegistroD400Count = 0;
    int RegistroD410Count = 0;
    int RegistroD411Count = 0;
    int RegistroD420Count = 0;
    int RegistroD500Count = 0;
    int RegistroD510Count = 0;
    int RegistroD530Count = 0;
    int RegistroD590Count = 0;
    int RegistroD600Count = 0;
    int RegistroD610Count = 0;
    int RegistroD690Count = 0;
    int RegistroD695Count = 0;
    int RegistroD696Count = 0;
    int RegistroD697Count = 0;
    int RegistroD700Count = 0;
    int RegistroD730Count = 0;
    int RegistroD731Count = 0;
    int RegistroD735Count = 0;
    int RegistroD737Count = 0;
    int RegistroD750Count = 0;
    int RegistroD760Count = 0;
    int RegistroD761Count = 0;

    // Write events: Before and After once around the D100 list of D001, around the D110 list of
    // each D100 and around the D510 list of each D500 (also when the list is empty); On for every
    // line. LimpaRegistros keeps them.
    TWriteRegistroEvent OnBeforeWriteRegistroD100, OnBeforeWriteRegistroD110, OnBeforeWriteRegistroD510;
    TWriteRegistroEvent OnWriteRegistroD100, OnWriteRegistroD110, OnWriteRegistroD510;
    TWriteRegistroEvent OnAfterWriteRegistroD100, OnAfterWriteRegistroD110, OnAfterWriteRegistroD510;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

    // The D100 list of `pai`, each D100 with its children.
    virtual void WriteRegistroD100(TRegistroD001& pai);
    // The D190 list of `pai`.
    virtual void WriteRegistroD190(TRegistroD100& pai);

private:
    void WriteRegistroD101(TRegistroD100& pai);
    void WriteRegistroD110(TRegistroD100& pai);
    void WriteRegistroD120(TRegistroD110& pai);
    void WriteRegistroD130(TRegistroD100& pai);
    void WriteRegistroD140(TRegistroD100& pai);
    void WriteRegistroD150(TRegistroD100& pai);
    void WriteRegistroD160(TRegistroD100& pai);
    void WriteRegistroD161(TRegistroD160& pai);
    void WriteRegistroD162(TRegistroD160& pai);
    void WriteRegistroD170(TRegistroD100& pai);
    void WriteRegistroD180(TRegistroD100& pai);
    void WriteRegistroD195(TRegistroD100& pai);
    void WriteRegistroD197(TRegistroD195& pai);
    // The groups after D100 (REVuEFDBloco_D_Grupos.cpp).
    void WriteRegistroD300(TRegistroD001& pai);
    void WriteRegistroD350(TRegistroD001& pai);
    void WriteRegistroD355(TRegistroD350& pai);
    void WriteRegistroD365(TRegistroD355& pai);
    void WriteRegistroD400(TRegistroD001& pai);
    void WriteRegistroD410(TRegistroD400& pai);
    void WriteRegistroD500(TRegistroD001& pai);
    void WriteRegistroD510(TRegistroD500& pai);
    void WriteRegistroD600(TRegistroD001& pai);
    void WriteRegistroD695(TRegistroD001& pai);
    void WriteRegistroD700(TRegistroD001& pai);
    void WriteRegistroD730(TRegistroD700& pai);
    void WriteRegistroD735(TRegistroD700& pai);
    void WriteRegistroD750(TRegistroD001& pai);
    void WriteRegistroD760(TRegistroD750& pai);

    // Register 0000 of Bloco_0. Throws EREVuSPEDFiscalException naming `registro` when Bloco_0 is
    // not set.
    const TRegistro0000& Registro0000(const char* registro) const;
    // The amounts of a cancelled, denied or unused document are empty when zero.
    std::string ValorDocumento(TREVuCodSit situacao, Currency valor);

    std::unique_ptr<TRegistroD001> m_registroD001;
    std::unique_ptr<TRegistroD990> m_registroD990;
};
