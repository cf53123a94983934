#pragma once
// Block E of the EFD ICMS/IPI file: the ICMS, ICMS ST, DIFAL/FCP and IPI assessment of the period.
// The program fills the records through the New operations; the file component calls
// WriteRegistroE001 and WriteRegistroE990 and turns the counters into 9900 lines. Which lines and
// fields are written depends on the layout version of block 0's 0000 and on the block's period.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"
#include "fiscal/sped/efd/REVuEFDBloco_E.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"

#include <initializer_list>
#include <memory>
#include <string>

class TBloco_E : public TREVuSPED {
public:
    // The registers created, E001 at imSemDados, every counter 0. `ABloco_0` is the file's block 0,
    // read for the layout version; it must outlive this block.
    explicit TBloco_E(TBloco_0& ABloco_0);
    ~TBloco_E() override;

    // The file's block 0.
    TBloco_0& Bloco_0() const { return *m_bloco0; }

    // The block's registers, which always exist; LimpaRegistros replaces them with new ones.
    TRegistroE001& RegistroE001() { return *m_registroE001; }
    TRegistroE990& RegistroE990() { return *m_registroE990; }

    // --- Adding registers. A child goes under the last record of each list on the way down from
    // E001. When one of those lists is empty (the parent or a record higher up is missing) the
    // operation throws Exception "O registro <child> deve ser filho do registro <parent>, e não
    // existe nenhum <parent> pai!" and attaches nothing. The block owns every record.

    // The block's E001; nothing is created.
    TRegistroE001& RegistroE001New() { return RegistroE001(); }
    // A new record appended to the list of that name in E001.
    TRegistroE100& RegistroE100New() { return RegistroE001().RegistroE100.New(); }
    TRegistroE200& RegistroE200New() { return RegistroE001().RegistroE200.New(); }
    TRegistroE300& RegistroE300New() { return RegistroE001().RegistroE300.New(); }
    TRegistroE500& RegistroE500New() { return RegistroE001().RegistroE500.New(); }
    // The E110 of the last E100 (nothing is created); throws naming E110 and E100 without one.
    TRegistroE110& RegistroE110New();
    // Under the E110 of the last E100.
    TRegistroE111& RegistroE111New();
    TRegistroE115& RegistroE115New();
    TRegistroE116& RegistroE116New();
    // Under the last E111 of that E110.
    TRegistroE112& RegistroE112New();
    TRegistroE113& RegistroE113New();
    // Under the last E200; then the last E210; then the last E220.
    TRegistroE210& RegistroE210New();
    TRegistroE220& RegistroE220New();
    TRegistroE250& RegistroE250New();
    TRegistroE230& RegistroE230New();
    TRegistroE240& RegistroE240New();
    // Under the last E300; then the last E310; then the last E311.
    TRegistroE310& RegistroE310New();
    TRegistroE311& RegistroE311New();
    TRegistroE316& RegistroE316New();
    TRegistroE312& RegistroE312New();
    TRegistroE313& RegistroE313New();
    // Under the last E500; then the last E520; then the last E530.
    TRegistroE510& RegistroE510New();
    TRegistroE520& RegistroE520New();
    TRegistroE530& RegistroE530New();
    TRegistroE531& RegistroE531New();

    // --- Writing. Nothing is checked; values are written as they stand. A flush of the lines
    // throws what WriteBuffer throws.

    // The E001 line; with data, the four groups depth first, adding to QTD_LIN_E and the counters.
    // The E300 group is written from layout 1.09 on only; E116 and E250 from 1.02 on (MES_REF from
    // 1.03 on); E113 and E240 and E310 take the layout of their version and period.
    void WriteRegistroE001();
    // The E990 line with QTD_LIN_E, which counts it too, with its events.
    void WriteRegistroE990();

    // Lines written per register type.
    int RegistroE100Count = 0;
    int RegistroE110Count = 0;
    int RegistroE111Count = 0;
    int RegistroE112Count = 0;
    int RegistroE113Count = 0;
    int RegistroE115Count = 0;
    int RegistroE116Count = 0;
    int RegistroE200Count = 0;
    int RegistroE210Count = 0;
    int RegistroE220Count = 0;
    int RegistroE230Count = 0;
    int RegistroE240Count = 0;
    int RegistroE250Count = 0;
    int RegistroE300Count = 0;
    int RegistroE310Count = 0;
    int RegistroE311Count = 0;
    int RegistroE312Count = 0;
    int RegistroE313Count = 0;
    int RegistroE316Count = 0;
    int RegistroE500Count = 0;
    int RegistroE510Count = 0;
    int RegistroE520Count = 0;
    int RegistroE530Count = 0;
    int RegistroE531Count = 0;

    // Write events of the closing register: Before and After add an uncounted line of their own
    // when they leave a text; On may change the E990 line (an emptied line is dropped).
    TWriteRegistroEvent OnBeforeWriteRegistroE990, OnWriteRegistroE990, OnAfterWriteRegistroE990;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    TREVuVersaoLeiauteSPEDFiscal Versao() const;
    // The amounts one after the other, each by the number form with two places.
    std::string Valores(std::initializer_list<Currency> valores);

    void WriteRegistroE100();
    void WriteRegistroE110(TRegistroE100& pai);
    void WriteRegistroE111(TRegistroE110& pai);
    void WriteRegistroE112(TRegistroE111& pai);
    void WriteRegistroE113(TRegistroE111& pai);
    void WriteRegistroE115(TRegistroE110& pai);
    void WriteRegistroE116(TRegistroE110& pai);
    void WriteRegistroE200();
    void WriteRegistroE210(TRegistroE200& pai);
    void WriteRegistroE220(TRegistroE210& pai);
    void WriteRegistroE230(TRegistroE220& pai);
    void WriteRegistroE240(TRegistroE220& pai);
    void WriteRegistroE250(TRegistroE210& pai);
    void WriteRegistroE300();
    void WriteRegistroE310(TRegistroE300& pai);
    void WriteRegistroE311(TRegistroE310& pai);
    void WriteRegistroE312(TRegistroE311& pai);
    void WriteRegistroE313(TRegistroE311& pai);
    void WriteRegistroE316(TRegistroE310& pai);
    void WriteRegistroE500();
    void WriteRegistroE510(TRegistroE500& pai);
    void WriteRegistroE520(TRegistroE500& pai);
    void WriteRegistroE530(TRegistroE520& pai);
    void WriteRegistroE531(TRegistroE530& pai);

    TBloco_0* m_bloco0;
    std::unique_ptr<TRegistroE001> m_registroE001;
    std::unique_ptr<TRegistroE990> m_registroE990;
};
