#pragma once

// Registers the investment dialogs with the dialog seam under their names: frmBuyInvestment,
// frmNewAccountItem, frmChooseSpecificAccountItem, frmOtherAccountItem,
// frmNewAccountItemOrAccount, frmModifyAccountItem, frmUpdatePrice and frmSplitShares.
void RegisterInvestmentDialogs();
