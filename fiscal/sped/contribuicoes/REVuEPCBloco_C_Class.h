#pragma once
// Block C of the EFD Contribuições file: the documents of goods per establishment (C010), in the
// groups C100, C180, C190, C380, C395, C400, C490, C500, C600 and, for periods from May 2015, C860;
// the CF-e group C800 is held and never written. The block is written in passes: the opening line
// once, then on every pass the establishments added since the last one, or, when none was added,
// the groups added under the last establishment. Every group is freed once written; the
// establishments stay until LimpaRegistros. The lines of C481, C485, C491 and C495 can be adjusted
// by handlers, which also decide per field whether a zero is written empty.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_0_Class.h"
#include "fiscal/sped/contribuicoes/REVuEPCBloco_C.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"

#include <functional>
#include <memory>

namespace contribuicoes {

// Called before the line of each C481 of a reduction is built: may change the record, and sets
// per field whether a zero is written as an empty field. The flags start False for the first C481
// of each C405 and keep, from one record to the next, what the handler left.
using TWriteRegistroC481Event =
    std::function<void(TRegistroC481& AC481, bool& ANullVL_BC_PIS, bool& ANullALIQ_PIS, bool& ANullQUANT_BC_PIS,
                       bool& ANullALIQ_PIS_QUANT, bool& ANullVL_PIS)>;
// The same for the C485 of a reduction.
using TWriteRegistroC485Event =
    std::function<void(TRegistroC485& AC485, bool& ANullVL_BC_COFINS, bool& ANullALIQ_COFINS,
                       bool& ANullQUANT_BC_COFINS, bool& ANullALIQ_COFINS_QUANT, bool& ANullVL_COFINS)>;
// The same for the C491 and the C495 of a consolidation C490.
using TWriteRegistroC491Event =
    std::function<void(TRegistroC491& AC491, bool& ANullVL_BC_PIS, bool& ANullALIQ_PIS, bool& ANullQUANT_BC_PIS,
                       bool& ANullALIQ_PIS_QUANT, bool& ANullVL_PIS)>;
using TWriteRegistroC495Event =
    std::function<void(TRegistroC495& AC495, bool& ANullVL_BC_COFINS, bool& ANullALIQ_COFINS,
                       bool& ANullQUANT_BC_COFINS, bool& ANullALIQ_COFINS_QUANT, bool& ANullVL_COFINS)>;

class TBloco_C : public TREVuSPED {
public:
    // The registers created (C001 with data, no establishment), every counter 0.
    TBloco_C();
    ~TBloco_C() override;

    // Block 0 of the same file, set by the file component: C500 reads its layout version (below
    // 3.20 while it is not set).
    TBloco_0* Bloco_0 = nullptr;

    TRegistroC001& RegistroC001() { return *m_registroC001; }
    TRegistroC990& RegistroC990() { return *m_registroC990; }

    // --- Adding registers. A record goes under the last record of its parent's list (the last
    // C010, its last C100, ...); without one the operation throws EListError and attaches nothing.
    // A group list under C010 is empty again after each pass, so the records of the next pass are
    // added under the last C010 from an empty group.

    TRegistroC001& RegistroC001New() { return RegistroC001(); }
    TRegistroC010& RegistroC010New() { return RegistroC001().RegistroC010.New(); }
    // Under the last C010.
    TRegistroC100& RegistroC100New();
    TRegistroC180& RegistroC180New();
    TRegistroC190& RegistroC190New();
    TRegistroC380& RegistroC380New();
    TRegistroC395& RegistroC395New();
    TRegistroC400& RegistroC400New();
    TRegistroC490& RegistroC490New();
    TRegistroC500& RegistroC500New();
    TRegistroC600& RegistroC600New();
    TRegistroC800& RegistroC800New();
    TRegistroC860& RegistroC860New();
    // Under the last C100 of the last C010.
    TRegistroC110& RegistroC110New();
    TRegistroC111& RegistroC111New();
    TRegistroC120& RegistroC120New();
    TRegistroC170& RegistroC170New();
    TRegistroC175& RegistroC175New();
    // Under the last C180, C190, C380, C395, C400, C490, C500, C600, C800 or C860 of the last C010.
    TRegistroC181& RegistroC181New();
    TRegistroC185& RegistroC185New();
    TRegistroC188& RegistroC188New();
    TRegistroC191& RegistroC191New();
    TRegistroC195& RegistroC195New();
    TRegistroC198& RegistroC198New();
    TRegistroC199& RegistroC199New();
    TRegistroC381& RegistroC381New();
    TRegistroC385& RegistroC385New();
    TRegistroC396& RegistroC396New();
    TRegistroC405& RegistroC405New();
    TRegistroC489& RegistroC489New();
    TRegistroC491& RegistroC491New();
    TRegistroC495& RegistroC495New();
    TRegistroC499& RegistroC499New();
    TRegistroC501& RegistroC501New();
    TRegistroC505& RegistroC505New();
    TRegistroC509& RegistroC509New();
    TRegistroC601& RegistroC601New();
    TRegistroC605& RegistroC605New();
    TRegistroC609& RegistroC609New();
    TRegistroC810& RegistroC810New();
    TRegistroC820& RegistroC820New();
    TRegistroC830& RegistroC830New();
    TRegistroC870& RegistroC870New();
    TRegistroC880& RegistroC880New();
    TRegistroC890& RegistroC890New();
    // Under the last C405 of the last C400 of the last C010.
    TRegistroC481& RegistroC481New();
    TRegistroC485& RegistroC485New();

    // --- Writing. A CNPJ of C010 that fails its check goes to OnError and the line is written all
    // the same.

    // One pass: the C001 line while nothing of the block was written; with data, the new
    // establishments with their groups, or the new groups of the last one, each group emptied once
    // written. Throws Exception "O bloco C está marcado com dados e não existe nenhum registro
    // C010!" before writing anything when the block has data and no establishment;
    // EREVuTXTClassErro when a variant written as an optional number holds something that is not
    // a number, EConvertError for the other variants, and what a handler throws. The lines added
    // before stay in Conteudo and the groups not yet written stay in memory.
    void WriteRegistroC001();
    // The C990 line with QTD_LIN_C, which counts it too.
    void WriteRegistroC990();

    // Lines written per register type since the block was created or last cleared; C010 is also
    // the number of establishments already written. Those of C800 to C830 always stay 0.
    int RegistroC010Count = 0;
    int RegistroC100Count = 0;
    int RegistroC110Count = 0;
    int RegistroC111Count = 0;
    int RegistroC120Count = 0;
    int RegistroC170Count = 0;
    int RegistroC175Count = 0;
    int RegistroC180Count = 0;
    int RegistroC181Count = 0;
    int RegistroC185Count = 0;
    int RegistroC188Count = 0;
    int RegistroC190Count = 0;
    int RegistroC191Count = 0;
    int RegistroC195Count = 0;
    int RegistroC198Count = 0;
    int RegistroC199Count = 0;
    int RegistroC380Count = 0;
    int RegistroC381Count = 0;
    int RegistroC385Count = 0;
    int RegistroC395Count = 0;
    int RegistroC396Count = 0;
    int RegistroC400Count = 0;
    int RegistroC405Count = 0;
    int RegistroC481Count = 0;
    int RegistroC485Count = 0;
    int RegistroC489Count = 0;
    int RegistroC490Count = 0;
    int RegistroC491Count = 0;
    int RegistroC495Count = 0;
    int RegistroC499Count = 0;
    int RegistroC500Count = 0;
    int RegistroC501Count = 0;
    int RegistroC505Count = 0;
    int RegistroC509Count = 0;
    int RegistroC600Count = 0;
    int RegistroC601Count = 0;
    int RegistroC605Count = 0;
    int RegistroC609Count = 0;
    int RegistroC800Count = 0;
    int RegistroC810Count = 0;
    int RegistroC820Count = 0;
    int RegistroC830Count = 0;
    int RegistroC860Count = 0;
    int RegistroC870Count = 0;
    int RegistroC880Count = 0;
    int RegistroC890Count = 0;

    // Handlers of the C481, C485, C491 and C495 lines; an empty one leaves the default writing.
    TWriteRegistroC481Event OnBeforeWriteRegistroC481;
    TWriteRegistroC485Event OnBeforeWriteRegistroC485;
    TWriteRegistroC491Event OnBeforeWriteRegistroC491;
    TWriteRegistroC495Event OnBeforeWriteRegistroC495;
    // Other names of the same four handlers (none is called after a line).
    TWriteRegistroC481Event& OnAfterWriteRegistroC481() { return OnBeforeWriteRegistroC481; }
    TWriteRegistroC485Event& OnAfterWriteRegistroC485() { return OnBeforeWriteRegistroC485; }
    TWriteRegistroC491Event& OnAfterWriteRegistroC491() { return OnBeforeWriteRegistroC491; }
    TWriteRegistroC495Event& OnAfterWriteRegistroC495() { return OnBeforeWriteRegistroC495; }

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    TRegistroC010& UltimoC010();
    void WriteRegistroC010();
    void WriteGrupos(TRegistroC010& c010);

    // Documents and consolidations (REVuEPCBloco_C_Class.cpp).
    void WriteRegistroC100(TRegistroC010& pai);
    void WriteRegistroC110(TRegistroC100& pai);
    void WriteRegistroC111(TRegistroC100& pai);
    void WriteRegistroC120(TRegistroC100& pai);
    void WriteRegistroC170(TRegistroC100& pai);
    void WriteRegistroC175(TRegistroC100& pai);
    void WriteRegistroC180(TRegistroC010& pai);
    void WriteRegistroC181(TRegistroC180& pai);
    void WriteRegistroC185(TRegistroC180& pai);
    void WriteRegistroC188(TRegistroC180& pai);
    void WriteRegistroC190(TRegistroC010& pai);
    void WriteRegistroC191(TRegistroC190& pai);
    void WriteRegistroC195(TRegistroC190& pai);
    void WriteRegistroC198(TRegistroC190& pai);
    void WriteRegistroC199(TRegistroC190& pai);
    // The other groups (REVuEPCBloco_C_ClassGrupos.cpp).
    void WriteRegistroC380(TRegistroC010& pai);
    void WriteRegistroC381(TRegistroC380& pai);
    void WriteRegistroC385(TRegistroC380& pai);
    void WriteRegistroC395(TRegistroC010& pai);
    void WriteRegistroC396(TRegistroC395& pai);
    void WriteRegistroC400(TRegistroC010& pai);
    void WriteRegistroC405(TRegistroC400& pai);
    void WriteRegistroC481(TRegistroC405& pai);
    void WriteRegistroC485(TRegistroC405& pai);
    void WriteRegistroC489(TRegistroC400& pai);
    void WriteRegistroC490(TRegistroC010& pai);
    void WriteRegistroC491(TRegistroC490& pai);
    void WriteRegistroC495(TRegistroC490& pai);
    void WriteRegistroC499(TRegistroC490& pai);
    void WriteRegistroC500(TRegistroC010& pai);
    void WriteRegistroC501(TRegistroC500& pai);
    void WriteRegistroC505(TRegistroC500& pai);
    void WriteRegistroC509(TRegistroC500& pai);
    void WriteRegistroC600(TRegistroC010& pai);
    void WriteRegistroC601(TRegistroC600& pai);
    void WriteRegistroC605(TRegistroC600& pai);
    void WriteRegistroC609(TRegistroC600& pai);
    void WriteRegistroC860(TRegistroC010& pai);
    void WriteRegistroC870(TRegistroC860& pai);
    void WriteRegistroC880(TRegistroC860& pai);
    void WriteRegistroC890(TRegistroC860& pai);

    // A process register's line: its code, NUM_PROC and IND_PROC.
    std::string LinhaProcesso(const char* codigo, const TRegistroC111& r);

    // A group directly under C010: written as a list, then emptied, freeing every record below.
    template <class TLista, class FLinha, class FFilhos>
    void WriteGrupo(TLista& lista, int* contador, FLinha linha, FFilhos filhos)
    {
        WriteLista(lista, RegistroC990().QTD_LIN_C, contador, linha, filhos);
        lista.Clear();
    }

    std::unique_ptr<TRegistroC001> m_registroC001;
    std::unique_ptr<TRegistroC990> m_registroC990;
};

}  // namespace contribuicoes
