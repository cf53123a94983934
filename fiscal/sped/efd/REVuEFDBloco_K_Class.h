#pragma once
// Block K of the EFD ICMS/IPI file: the control of production and stock. The file component calls
// WriteRegistroK001 and WriteRegistroK990 and turns the counters into 9900 lines (K010, which has
// no counter, counts 1 there when written). Which registers are written, and the decimals of the
// quantities, depend on the layout version of block 0's 0000 and on K010's layout type.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"
#include "fiscal/sped/efd/REVuEFDBloco_K.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"

#include <memory>

class TBloco_K : public TREVuSPED {
public:
    // The registers created, K001 at imSemDados with its K010 at itlSimplificado, every counter 0.
    // `ABloco_0` is the file's block 0, read for the layout version and the file's period (its
    // DT_INI and DT_FIN); it must outlive this block.
    explicit TBloco_K(TBloco_0& ABloco_0);
    ~TBloco_K() override;

    // The file's block 0.
    TBloco_0& Bloco_0() const { return *m_bloco0; }

    // The block's registers, which always exist; LimpaRegistros replaces them with new ones.
    TRegistroK001& RegistroK001() { return *m_registroK001; }
    TRegistroK990& RegistroK990() { return *m_registroK990; }

    // --- Adding registers. A child goes under the last record of each list on the way down from
    // K001. When one of those lists is empty the operation throws Exception "O registro <child>
    // deve ser filho do registro <parent>, e não existe nenhum <parent> pai!" and attaches
    // nothing. The block owns every record.

    // The block's K001 and its K010; nothing is created.
    TRegistroK001& RegistroK001New() { return RegistroK001(); }
    TRegistroK010& RegistroK010New() { return RegistroK001().RegistroK010; }
    // A new K100 appended to K001.
    TRegistroK100& RegistroK100New() { return RegistroK001().RegistroK100.New(); }
    // Under the last K100.
    TRegistroK200& RegistroK200New();
    TRegistroK210& RegistroK210New();
    TRegistroK220& RegistroK220New();
    TRegistroK230& RegistroK230New();
    TRegistroK250& RegistroK250New();
    TRegistroK260& RegistroK260New();
    TRegistroK270& RegistroK270New();
    TRegistroK280& RegistroK280New();
    TRegistroK290& RegistroK290New();
    TRegistroK300& RegistroK300New();
    // Under the last record of the parent's list in the last K100.
    TRegistroK215& RegistroK215New();
    TRegistroK235& RegistroK235New();
    TRegistroK255& RegistroK255New();
    TRegistroK265& RegistroK265New();
    TRegistroK275& RegistroK275New();
    TRegistroK291& RegistroK291New();
    TRegistroK292& RegistroK292New();
    TRegistroK301& RegistroK301New();
    TRegistroK302& RegistroK302New();

    // --- Writing. A flush of the lines throws what WriteBuffer throws.

    // The K001 line; with data, K010 (from layout 1.16 on) and every K100 with its tree, adding to
    // QTD_LIN_K and the counters. Quantities have 3 places before layout 1.12 and 6 from it on
    // (those of K200 and K280 always 3). From layout 1.17 on a K010 other than itlCompleto leaves
    // out K210, K215, K235, K255, K260, K265, K275, K292 and K302 (their checks do not run).
    // Every record is checked before its line: a date outside its period, a code or date missing
    // from its pair, a stock at another date than its period's end or a quantity of a joint
    // production not above 0 throws Exception with its message and stops the writing;
    // the lines already added stay.
    void WriteRegistroK001();
    // The K990 line with QTD_LIN_K, which counts it too.
    void WriteRegistroK990();

    // Lines written per register type.
    int RegistroK100Count = 0;
    int RegistroK200Count = 0;
    int RegistroK210Count = 0;
    int RegistroK215Count = 0;
    int RegistroK220Count = 0;
    int RegistroK230Count = 0;
    int RegistroK235Count = 0;
    int RegistroK250Count = 0;
    int RegistroK255Count = 0;
    int RegistroK260Count = 0;
    int RegistroK265Count = 0;
    int RegistroK270Count = 0;
    int RegistroK275Count = 0;
    int RegistroK280Count = 0;
    int RegistroK290Count = 0;
    int RegistroK291Count = 0;
    int RegistroK292Count = 0;
    int RegistroK300Count = 0;
    int RegistroK301Count = 0;
    int RegistroK302Count = 0;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    TREVuVersaoLeiauteSPEDFiscal Versao() const;
    // The places of the quantities of the version.
    int Decimais() const;
    // The reduced layout is in force: its registers are left out.
    bool Reduzido() const;
    // A quantity with `decimais` places; with `nulo` a zero gives an empty field.
    std::string Qtd(double value, int decimais, bool nulo = false) { return DFill(value, decimais, nulo); }

    void WriteRegistroK010();
    void WriteRegistroK100();
    void WriteRegistroK200(TRegistroK100& pai);
    void WriteRegistroK210(TRegistroK100& pai);
    void WriteRegistroK215(TRegistroK210& pai);
    void WriteRegistroK220(TRegistroK100& pai);
    void WriteRegistroK230(TRegistroK100& pai);
    void WriteRegistroK235(TRegistroK230& pai);
    void WriteRegistroK250(TRegistroK100& pai);
    void WriteRegistroK255(TRegistroK250& pai);
    void WriteRegistroK260(TRegistroK100& pai);
    void WriteRegistroK265(TRegistroK260& pai);
    void WriteRegistroK270(TRegistroK100& pai);
    void WriteRegistroK275(TRegistroK270& pai);
    void WriteRegistroK280(TRegistroK100& pai);
    void WriteRegistroK290(TRegistroK100& pai);
    void WriteRegistroK291(TRegistroK290& pai);
    void WriteRegistroK292(TRegistroK290& pai);
    void WriteRegistroK300(TRegistroK100& pai);
    void WriteRegistroK301(TRegistroK300& pai);
    void WriteRegistroK302(TRegistroK300& pai);

    TBloco_0* m_bloco0;
    std::unique_ptr<TRegistroK001> m_registroK001;
    std::unique_ptr<TRegistroK990> m_registroK990;
};
