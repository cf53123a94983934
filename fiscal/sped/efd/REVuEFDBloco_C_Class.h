#pragma once
// Block C of the EFD ICMS/IPI file: goods documents (C100), consumer invoices (C300, C350),
// fiscal printers (C400), the Bahia item summary (C495), utility bills (C500, C600, C700) and CF-e
// SAT receipts (C800, C860). The program fills the records through the New operations; the file
// component calls WriteRegistroC001, once or once per batch of documents, then WriteRegistroC990,
// and turns the counters into 9900 lines (C815 and C880 have none: they count as C810 and C870).
//
// The block may be written in passes within one file: each WriteRegistroC001 writes the opening
// line only the first time, writes what the ten first-level lists hold and empties them, so the
// next pass writes only the documents added since; counters and QTD_LIN_C add up over the passes.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"
#include "fiscal/sped/efd/REVuEFDBloco_C.h"
#include "fiscal/sped/efd/REVuEFDBloco_C_Events.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"

#include <memory>

class TBloco_C : public TREVuSPED {
public:
    // `AOwner`: the file component, whose EventsBloco_C and ChecksBloco_C the writers read at each
    // call (none: no events, no check); it must outlive the block. The registers are created,
    // IND_MOV of C001 at imSemDados, every counter and QTD_LIN_C 0.
    explicit TBloco_C(TDonoBloco_C* AOwner = nullptr);
    ~TBloco_C() override;

    // Block 0 of the same file, set by the component: the writers read COD_VER, IND_PERFIL and UF
    // of its 0000 and the items of its 0200. Writing a block with data throws
    // EREVuSPEDFiscalException when it is not set.
    TBloco_0* Bloco_0 = nullptr;

    // The block's registers, which always exist; LimpaRegistros replaces them with new ones.
    TRegistroC001& RegistroC001() { return *m_registroC001; }
    TRegistroC990& RegistroC990() { return *m_registroC990; }

    // The registers freed and created afresh, every counter and QTD_LIN_C 0, Conteudo empty.
    void LimpaRegistros() override;

    // --- Adding registers. A first-level record goes to its list in C001; a child goes under the
    // last record of every level above it (the one added most recently). The block owns every
    // record. C105 and C110 without a C100 throw EREVuSPEDFiscalException "O registro C110 deve
    // ser filho do registro C100, e não existe nenhum C100 pai!"; C310, C320, C321 and C330 throw
    // Exception with their parent messages; the other children, without a record at every level
    // above, throw the list's EListError. In every case nothing is attached.

    TRegistroC001& RegistroC001New() { return RegistroC001(); }
    TRegistroC100& RegistroC100New() { return RegistroC001().RegistroC100.New(); }
    TRegistroC300& RegistroC300New() { return RegistroC001().RegistroC300.New(); }
    TRegistroC350& RegistroC350New() { return RegistroC001().RegistroC350.New(); }
    TRegistroC400& RegistroC400New() { return RegistroC001().RegistroC400.New(); }
    TRegistroC495& RegistroC495New() { return RegistroC001().RegistroC495.New(); }
    TRegistroC500& RegistroC500New() { return RegistroC001().RegistroC500.New(); }
    TRegistroC600& RegistroC600New() { return RegistroC001().RegistroC600.New(); }
    TRegistroC700& RegistroC700New() { return RegistroC001().RegistroC700.New(); }
    TRegistroC800& RegistroC800New() { return RegistroC001().RegistroC800.New(); }
    TRegistroC860& RegistroC860New() { return RegistroC001().RegistroC860.New(); }

    // Under the last C100.
    TRegistroC101& RegistroC101New();
    TRegistroC105& RegistroC105New();
    TRegistroC110& RegistroC110New();
    TRegistroC120& RegistroC120New();
    TRegistroC130& RegistroC130New();
    TRegistroC140& RegistroC140New();
    TRegistroC160& RegistroC160New();
    TRegistroC165& RegistroC165New();
    TRegistroC170& RegistroC170New();
    TRegistroC185& RegistroC185New();
    TRegistroC186& RegistroC186New();
    TRegistroC190& RegistroC190New();
    TRegistroC195& RegistroC195New();
    // Under the last C110.
    TRegistroC111& RegistroC111New();
    TRegistroC112& RegistroC112New();
    TRegistroC113& RegistroC113New();
    TRegistroC114& RegistroC114New();
    TRegistroC115& RegistroC115New();
    TRegistroC116& RegistroC116New();
    // Under the last C140, C170, C190, C195.
    TRegistroC141& RegistroC141New();
    TRegistroC171& RegistroC171New();
    TRegistroC172& RegistroC172New();
    TRegistroC173& RegistroC173New();
    TRegistroC174& RegistroC174New();
    TRegistroC175& RegistroC175New();
    TRegistroC176& RegistroC176New();
    TRegistroC177& RegistroC177New();
    TRegistroC178& RegistroC178New();
    TRegistroC179& RegistroC179New();
    TRegistroC180& RegistroC180New();
    TRegistroC181& RegistroC181New();
    TRegistroC191& RegistroC191New();
    TRegistroC197& RegistroC197New();
    // Under the last C300, C320, C321; C350, C370.
    TRegistroC310& RegistroC310New();
    TRegistroC320& RegistroC320New();
    TRegistroC321& RegistroC321New();
    TRegistroC330& RegistroC330New();
    TRegistroC370& RegistroC370New();
    TRegistroC390& RegistroC390New();
    TRegistroC380& RegistroC380New();
    // Under the last C400, C405, C420, C425, C460, C470.
    TRegistroC405& RegistroC405New();
    TRegistroC410& RegistroC410New();
    TRegistroC420& RegistroC420New();
    TRegistroC460& RegistroC460New();
    TRegistroC490& RegistroC490New();
    TRegistroC425& RegistroC425New();
    TRegistroC430& RegistroC430New();
    TRegistroC465& RegistroC465New();
    TRegistroC470& registroC470New();
    TRegistroC480& registroC480New();
    // Under the last C500, C590, C595; C600; C700, C790.
    TRegistroC510& RegistroC510New();
    TRegistroC590& RegistroC590New();
    TRegistroC595& RegistroC595New();
    TRegistroC591& RegistroC591New();
    TRegistroC597& RegistroC597New();
    TRegistroC601& RegistroC601New();
    TRegistroC610& RegistroC610New();
    TRegistroC690& RegistroC690New();
    TRegistroC790& RegistroC790New();
    TRegistroC791& registroC791New();
    // Under the last C800, C855; C860, C895. A C870 is appended with New on its C860's list; C815
    // and C880 are the objects each C810 and C870 already holds.
    TRegistroC810& RegistroC810New();
    TRegistroC850& RegistroC850New();
    TRegistroC855& RegistroC855New();
    TRegistroC857& RegistroC857New();
    TRegistroC890& RegistroC890New();
    TRegistroC895& RegistroC895New();
    TRegistroC897& RegistroC897New();

    // --- Writing. Failed checks go to OnError and the line is written all the same.

    // The C001 line while QTD_LIN_C is 0; with data, the ten first-level lists in the order C100,
    // C300, C350, C400, C495, C500, C600, C700, C800, C860, each emptied once written; without
    // data the lists are left as they are. Throws EREVuSPEDFiscalException for a FIN_DOCe or
    // IND_DEST of C500 outside its type, EREVuTXTClassErro for a variant amount that holds no
    // number, EConvertError for an F6* variant that holds no number, and what WriteBuffer throws;
    // the lines added before stay in Conteudo.
    void WriteRegistroC001();
    // The C990 line with QTD_LIN_C, which counts it too.
    void WriteRegistroC990();

    // Lines written per register type, over every pass.
    int RegistroC100Count = 0, RegistroC101Count = 0, RegistroC110Count = 0, RegistroC105Count = 0;
    int RegistroC112Count = 0, RegistroC113Count = 0, RegistroC114Count = 0, RegistroC115Count = 0;
    int RegistroC116Count = 0, RegistroC111Count = 0, RegistroC120Count = 0, RegistroC130Count = 0;
    int RegistroC140Count = 0, RegistroC141Count = 0, RegistroC160Count = 0, RegistroC165Count = 0;
    int RegistroC170Count = 0, RegistroC171Count = 0, RegistroC172Count = 0, RegistroC173Count = 0;
    int RegistroC174Count = 0, RegistroC175Count = 0, RegistroC176Count = 0, RegistroC177Count = 0;
    int RegistroC178Count = 0, RegistroC179Count = 0, RegistroC180Count = 0, RegistroC181Count = 0;
    int RegistroC185Count = 0, RegistroC186Count = 0, RegistroC190Count = 0, RegistroC191Count = 0;
    int RegistroC195Count = 0, RegistroC197Count = 0;
    int RegistroC300Count = 0, RegistroC310Count = 0, RegistroC320Count = 0, RegistroC321Count = 0;
    int RegistroC330Count = 0, RegistroC350Count = 0, RegistroC370Count = 0, RegistroC380Count = 0;
    int RegistroC390Count = 0, RegistroC400Count = 0, RegistroC405Count = 0, RegistroC410Count = 0;
    int RegistroC420Count = 0, RegistroC425Count = 0, RegistroC430Count = 0, RegistroC460Count = 0;
    int RegistroC465Count = 0, RegistroC470Count = 0, RegistroC480Count = 0, RegistroC490Count = 0;
    int RegistroC495Count = 0;
    int RegistroC500Count = 0, RegistroC510Count = 0, RegistroC590Count = 0, RegistroC591Count = 0;
    int RegistroC595Count = 0, RegistroC597Count = 0, RegistroC600Count = 0, RegistroC601Count = 0;
    int RegistroC610Count = 0, RegistroC690Count = 0, RegistroC700Count = 0, RegistroC790Count = 0;
    int RegistroC791Count = 0;
    int RegistroC800Count = 0, RegistroC810Count = 0, RegistroC850Count = 0, RegistroC855Count = 0;
    int RegistroC857Count = 0, RegistroC860Count = 0, RegistroC870Count = 0, RegistroC890Count = 0;
    int RegistroC895Count = 0, RegistroC897Count = 0;

protected:
    // The items of one document (C170 with C171 to C181), with the C170 events.
    virtual void WriteRegistroC170(TRegistroC100& RegC100);

private:
    void CriaRegistrosC();
    // Block 0's 0000; throws EREVuSPEDFiscalException when Bloco_0 is not set.
    TRegistro0000& Registro0000();
    // The owner's holders, or none.
    const TEventsBloco_C* Eventos() const;
    int& QtdLin() { return RegistroC990().QTD_LIN_C; }

    // C100 and below.
    void WriteRegistroC100();
    std::string LinhaC100(TRegistroC100& r);
    void WriteFilhosC100(TRegistroC100& r);
    void WriteRegistroC110(TRegistroC100& pai);
    void WriteRegistroC111(TRegistroC110& pai);
    void WriteRegistroC120(TRegistroC100& pai);
    void WriteFilhosC170(TRegistroC170& r, const TRegistroC100& pai);
    void WriteRegistroC176(TRegistroC170& pai);
    void WriteRegistroC190(TRegistroC100& pai);

    // C300 to C495.
    void WriteRegistroC300();
    void WriteRegistroC350();
    void WriteRegistroC400();
    void WriteRegistroC420(TRegistroC405& pai);
    void WriteRegistroC460(TRegistroC405& pai);
    void WriteRegistroC495();

    // C500 to C700.
    void WriteRegistroC500();
    std::string LinhaC500(const TRegistroC500& r);
    void WriteRegistroC600();
    void WriteRegistroC700();

    // C800 and C860.
    void WriteRegistroC800();
    void WriteRegistroC860();

    TDonoBloco_C* m_owner;
    std::unique_ptr<TRegistroC001> m_registroC001;
    std::unique_ptr<TRegistroC990> m_registroC990;
};
