#pragma once
// Block H of the EFD ICMS/IPI file: the physical inventory. The file component calls
// WriteRegistroH001 and WriteRegistroH990 and turns the counters into 9900 lines. Which lines and
// fields are written depends on the layout version and the profile of block 0's 0000 and on the
// block's period.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"
#include "fiscal/sped/efd/REVuEFDBloco_H.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"

#include <memory>

class TBloco_H : public TREVuSPED {
public:
    // The registers created, H001 at imSemDados, every counter 0. `ABloco_0` is the file's block 0,
    // read for the layout version and the profile; it must outlive this block.
    explicit TBloco_H(TBloco_0& ABloco_0);
    ~TBloco_H() override;

    // The file's block 0.
    TBloco_0& Bloco_0() const { return *m_bloco0; }

    // The block's registers, which always exist; LimpaRegistros replaces them with new ones.
    TRegistroH001& RegistroH001() { return *m_registroH001; }
    TRegistroH990& RegistroH990() { return *m_registroH990; }

    // --- Adding registers. A child goes under the last record of each list on the way down from
    // H001. When one of those lists is empty the operation throws Exception "O registro <child>
    // deve ser filho do registro <parent>, e não existe nenhum <parent> pai!" and attaches
    // nothing. The block owns every record.

    // The block's H001; nothing is created.
    TRegistroH001& RegistroH001New() { return RegistroH001(); }
    // A new H005 appended to H001.
    TRegistroH005& RegistroH005New() { return RegistroH001().RegistroH005.New(); }
    // Under the last H005.
    TRegistroH010& RegistroH010New();
    // Under the last H010 of the last H005.
    TRegistroH011& RegistroH011New();
    TRegistroH020& RegistroH020New();
    TRegistroH030& RegistroH030New();

    // --- Writing. Nothing is checked; values are written as they stand. A flush of the lines
    // throws what WriteBuffer throws.

    // The H001 line; with data, every H005 with its items, adding to QTD_LIN_H and the counters.
    // The reason of H005 depends on the version, the profile and the end of the period; VL_ITEM_IR
    // of H010 is written for periods from 2015, H011 for periods from July 2012, H020 and H030 for
    // those periods from layout 1.04 on.
    void WriteRegistroH001();
    // The H990 line with QTD_LIN_H, which counts it too.
    void WriteRegistroH990();

    // Lines written per register type.
    int RegistroH005Count = 0;
    int RegistroH010Count = 0;
    int RegistroH011Count = 0;
    int RegistroH020Count = 0;
    int RegistroH030Count = 0;

protected:
    void CriaRegistros() override;
    void LiberaRegistros() override;

private:
    void WriteRegistroH005();
    void WriteRegistroH010(TRegistroH005& pai);
    void WriteRegistroH011(TRegistroH010& pai);
    void WriteRegistroH020(TRegistroH010& pai);
    void WriteRegistroH030(TRegistroH010& pai);

    TBloco_0* m_bloco0;
    std::unique_ptr<TRegistroH001> m_registroH001;
    std::unique_ptr<TRegistroH990> m_registroH990;
};
